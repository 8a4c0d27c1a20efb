import { cleanup, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, describe, expect, it } from 'vitest';
import App from './App';
import { RootLayout } from './frame';

function renderAt(path: string) {
  return render(
    <MemoryRouter initialEntries={[path]}>
      <RootLayout>
        <App />
      </RootLayout>
    </MemoryRouter>,
  );
}

afterEach(cleanup);

describe('App routes', () => {
  it.each([
    ['/', 'Bienvenido, Escritor Anónimo'],
    ['/novelas', 'Mis Novelas'],
    ['/novelas/', 'Mis Novelas'],
    ['/novelas/editor?id=7', 'Novela no encontrada'],
    ['/novela?id=3', 'Novela no encontrada'],
    ['/personajes', 'Elenco de Personajes'],
    ['/worldbuilding?novelId=2', 'Enciclopedias de Mundos'],
    ['/settings?tab=ai', 'Ajustes'],
  ])('%s shows the page headed "%s"', async (path, heading) => {
    renderAt(path);
    expect((await screen.findByRole('heading', { level: 1 })).textContent).toBe(heading);
  });

  it('shows the not-found page for an unknown path and restores the title on leaving', () => {
    document.title = 'Quillmere';
    const { unmount } = renderAt('/no/such/page');
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('404');
    expect(screen.getByText('This page could not be found.')).toBeTruthy();
    expect(document.title).toBe('404: This page could not be found.');
    unmount();
    expect(document.title).toBe('Quillmere');
  });
});

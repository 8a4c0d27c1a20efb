// A page or a shared dialog that fails while it is drawn: the settings page and
// the confirmation dialog are made to throw here, as a stored value of a shape
// they do not expect would. The frame stays, with a notice in place.
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, expect, it, vi } from 'vitest';
import App from './App';
import { RootLayout, useModals } from './frame';

vi.mock('./settings', () => ({
  SettingsPage: () => {
    throw new Error('forma inesperada');
  },
}));

vi.mock('./frame/modals/ConfirmationModal', () => ({
  ConfirmationModal: ({ isOpen }: { isOpen: boolean }) => {
    if (isOpen) throw new Error('diálogo roto');
    return null;
  },
}));

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function Asker() {
  const { openConfirmation } = useModals();
  return (
    <button
      type="button"
      onClick={() => openConfirmation({ title: 'Borrar', message: '¿Seguro?', onConfirm: () => {} })}
    >
      preguntar
    </button>
  );
}

it('a page that fails shows a notice inside the frame, whose menu still leads to the other pages', async () => {
  const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
  render(
    <MemoryRouter initialEntries={['/settings']}>
      <RootLayout>
        <App />
      </RootLayout>
    </MemoryRouter>,
  );
  const notice = await screen.findByRole('alert');
  expect(notice.textContent).toContain('No se pudo mostrar esta página');
  expect(notice.textContent).toContain('forma inesperada');
  expect(errors).toHaveBeenCalledWith('Page render failed:', expect.any(Error));

  fireEvent.click(within(screen.getByRole('navigation', { name: 'Principal' })).getByText('Mis Novelas'));
  expect((await screen.findByRole('heading', { level: 1 })).textContent).toBe('Mis Novelas');
  expect(screen.queryByRole('alert')).toBeNull();
});

it('a shared dialog that fails shows a notice that closes it, and the page under it stays', async () => {
  vi.spyOn(console, 'error').mockImplementation(() => {});
  render(
    <MemoryRouter>
      <RootLayout>
        <Asker />
      </RootLayout>
    </MemoryRouter>,
  );
  fireEvent.click(screen.getByRole('button', { name: 'preguntar' }));
  expect(screen.getByRole('alert').textContent).toContain('No se pudo mostrar este diálogo');
  fireEvent.click(screen.getByRole('button', { name: 'Cerrar' }));
  expect(screen.queryByRole('alert')).toBeNull();
  // Asked again, the dialog is tried anew.
  fireEvent.click(screen.getByRole('button', { name: 'preguntar' }));
  expect(screen.getByRole('alert')).toBeTruthy();
});

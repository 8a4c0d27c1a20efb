// The location sheet's chip field and its notes, outside the host (the fallback store).
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { useState } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { mockStorage } from '../../../data/mockStorage';
import type { Novel } from '../../../data/types';
import { ModalProvider } from '../../../frame';
import { CommaTagField } from '../../../sheets';
import { COMMA_FIELDS } from './fieldTexts';
import { LocationsList } from './LocationsList';

afterEach(cleanup);

describe('CommaTagField', () => {
  function Climate({ seen }: { seen: string[] }) {
    const [value, setValue] = useState('');
    return (
      <CommaTagField
        {...COMMA_FIELDS.climate}
        value={value}
        onChange={(text) => {
          seen.push(text);
          setValue(text);
        }}
      />
    );
  }

  const type = (field: HTMLElement, text: string) => fireEvent.change(field, { target: { value: text } });

  it('adds a typed word once at the comma, ignores a lone blank, and toggles a suggestion', () => {
    const seen: string[] = [];
    render(<Climate seen={seen} />);
    const field = screen.getByLabelText('Clima Habitual');
    type(field, 'Árido,');
    type(field, 'Árido,');
    type(field, ' ');
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(seen).toEqual(['Árido']);
    expect((field as HTMLInputElement).value).toBe('');

    fireEvent.click(screen.getByRole('button', { name: 'Tropical' }));
    fireEvent.click(screen.getByRole('button', { name: 'Árido' }));
    expect(seen.slice(1)).toEqual(['Árido, Tropical', 'Tropical']);
    expect(screen.getByRole('button', { name: 'Tropical' }).getAttribute('aria-pressed')).toBe('true');
  });
});

describe('the notes outside the host', () => {
  let novel: Novel;
  beforeEach(() => {
    localStorage.clear();
    mockStorage.saveNovel({ title: 'Uno' });
    novel = mockStorage.getNovels()[0]!;
  });

  it('survive saving and reopening', async () => {
    mockStorage.saveLocation(novel.id, { name: 'Faro', metadata: JSON.stringify({ geography: { climate: 'Frío' } }) });
    render(
      <MemoryRouter>
        <ModalProvider>
          <LocationsList novelId={novel.id} activeNovelIds={[novel.id]} allNovels={[novel]} onBack={() => {}} />
        </ModalProvider>
      </MemoryRouter>,
    );
    const open = async () => {
      fireEvent.click(await screen.findByRole('article', { name: 'Faro' }));
      const sheet = await screen.findByRole('dialog', { name: 'Ficha de ubicación' });
      fireEvent.click(within(sheet).getByRole('button', { name: 'Notas' }));
      return sheet;
    };
    const notes = (sheet: HTMLElement) =>
      within(sheet).getByPlaceholderText(
        'Apuntes rápidos, ideas para escenas en este lugar, secretos de trama...',
      ) as HTMLTextAreaElement;

    const sheet = await open();
    fireEvent.change(notes(sheet), { target: { value: 'La lente está rota.' } });
    fireEvent.click(within(sheet).getByRole('button', { name: /Sincronizar Atlas/ }));
    await screen.findByText('Ubicación guardada correctamente');
    await waitFor(() => expect(screen.queryByRole('dialog', { name: 'Ficha de ubicación' })).toBeNull());

    const [stored] = mockStorage.getAllLocations();
    expect(JSON.parse(String(stored!.metadata))).toMatchObject({
      notes: 'La lente está rota.',
      geography: { climate: 'Frío' },
    });
    expect(notes(await open()).value).toBe('La lente está rota.');
  });
});

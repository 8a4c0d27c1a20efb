// The section pattern outside the host (the fallback store) and inside a host
// whose database cannot be opened.
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { mockStorage } from '../../data/mockStorage';
import { installBridge, removeBridge } from '../../data/testing/fakeHost';
import type { Novel } from '../../data/types';
import { ModalProvider } from '../../frame';
import { SectionListView } from './SectionListView';
import { PLACES } from './testing/placesDefinition';

let novels: Novel[] = [];

beforeEach(() => {
  localStorage.clear();
  for (const title of ['Uno', 'Dos', 'Tres']) mockStorage.saveNovel({ title });
  novels = mockStorage.getNovels();
});
afterEach(() => {
  cleanup();
  removeBridge();
  vi.restoreAllMocks();
});

const id = (index: number) => novels[index]!.id;
const stored = (novelId: number) => JSON.parse(localStorage.getItem(`locations_${novelId}`) ?? '[]');

function renderSection(activeNovelIds: number[]) {
  render(
    <MemoryRouter>
      <ModalProvider>
        <SectionListView
          definition={PLACES}
          props={{ novelId: activeNovelIds[0]!, activeNovelIds, allNovels: novels, onBack: () => {} }}
        />
      </ModalProvider>
    </MemoryRouter>,
  );
}

const sheet = () => screen.getByRole('dialog', { name: 'Ficha de lugar' });

describe('outside the host', () => {
  it('deletes a row listed through another linked novel under its own home novel', async () => {
    mockStorage.saveLocation(id(2), { name: 'Arrecife', secondary_novels: JSON.stringify([id(1)]) });
    renderSection([id(0), id(1)]);
    fireEvent.click(
      within(await screen.findByRole('article', { name: 'Arrecife' })).getByRole('button', { name: 'Eliminar' }),
    );
    fireEvent.click(
      within(await screen.findByRole('dialog', { name: 'Eliminar Lugar' })).getByRole('button', { name: 'Eliminar' }),
    );
    await screen.findByText('Lugar eliminado');
    expect(stored(id(2))).toEqual([]);
  });

  it('moves a row to the novel made its original', async () => {
    const row = mockStorage.saveLocation(id(0), { name: 'Torre', secondary_novels: JSON.stringify([id(1)]) });
    renderSection([id(0), id(1)]);
    fireEvent.click(await screen.findByRole('article', { name: 'Torre' }));
    fireEvent.click(
      within(await screen.findByRole('dialog', { name: 'Ficha de lugar' })).getByRole('button', {
        name: 'Hacer Original',
      }),
    );
    fireEvent.click(within(sheet()).getByRole('button', { name: /Guardar Lugar/ }));
    await screen.findByText('Lugar guardado');
    expect(stored(id(0))).toEqual([]);
    expect(stored(id(1))).toEqual([
      expect.objectContaining({ id: row.id, novel_id: id(1), name: 'Torre', secondary_novels: `[${id(0)}]` }),
    ]);
  });
});

describe('inside a host without database', () => {
  it('reports a failed save and keeps the sheet open; nothing goes to the fallback store', async () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    installBridge((cmd) => {
      throw `${cmd} refused`;
    });
    renderSection([id(0)]);
    fireEvent.click(screen.getByRole('button', { name: /Nuevo Lugar/ }));
    fireEvent.change(within(sheet()).getByLabelText('Nombre del Lugar'), { target: { value: 'Puerto' } });
    fireEvent.click(within(sheet()).getByRole('button', { name: /Guardar Lugar/ }));
    await screen.findByText('Error al guardar el lugar');
    await waitFor(() => expect(errors).toHaveBeenCalledWith('Error saving place', expect.anything()));
    expect(sheet()).toBeTruthy();
    expect(stored(id(0))).toEqual([]);
  });
});

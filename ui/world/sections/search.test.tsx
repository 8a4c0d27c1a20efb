// Three sections' grids outside the host: what a search text finds.
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { mockStorage } from '../../data/mockStorage';
import type { Novel } from '../../data/types';
import { ModalProvider } from '../../frame';
import { SectionListView, type SectionDefinition, type SectionRow } from '../pattern';
import { BESTIARY_SECTION, CULTURE_SECTION, MAGIC_SECTION } from '.';

let novel: Novel;

beforeEach(() => {
  localStorage.clear();
  novel = mockStorage.saveNovel({ title: 'Uno' });
});
afterEach(cleanup);

async function shownAfter<R extends SectionRow, M extends object>(
  definition: SectionDefinition<R, M>,
  placeholder: string,
  text: string,
) {
  render(
    <MemoryRouter>
      <ModalProvider>
        <SectionListView
          definition={definition}
          props={{ novelId: novel.id, activeNovelIds: [novel.id], allNovels: [novel], onBack: () => {} }}
        />
      </ModalProvider>
    </MemoryRouter>,
  );
  await waitFor(() => expect(screen.getAllByTestId('entry-card').length).toBeGreaterThan(0));
  fireEvent.change(screen.getByPlaceholderText(placeholder), { target: { value: text } });
  return screen.queryAllByTestId('entry-card').map((card) => card.getAttribute('aria-label'));
}

describe('searching the catalogues', () => {
  it('finds cultures by name only', async () => {
    mockStorage.saveCulture(novel.id, { name: 'Religión del Sol', type: 'Etnia/Cultura' });
    mockStorage.saveCulture(novel.id, { name: 'Clan del Norte', type: 'Religión' });
    expect(await shownAfter(CULTURE_SECTION, 'Buscar cultura, dogma o rito...', 'religión')).toEqual([
      'Religión del Sol',
    ]);
  });

  it('finds bestiary entries by name only', async () => {
    mockStorage.saveBestiaryEntry(novel.id, { name: 'Lobo gris', species_type: 'Fiera / Animal', habitat: 'Bosque' });
    mockStorage.saveBestiaryEntry(novel.id, { name: 'Oso', species_type: 'Lobo', habitat: 'lobo' });
    expect(await shownAfter(BESTIARY_SECTION, 'Buscar espécimen o hábitat...', 'LOBO')).toEqual(['Lobo gris']);
  });

  it('finds magic systems by name or type; a system without type by name only', async () => {
    mockStorage.saveMagicSystem(novel.id, { name: 'Alomancia', type: 'Magia Dura' });
    mockStorage.saveMagicSystem(novel.id, { name: 'Runas', type: 'Alquimia' });
    mockStorage.saveMagicSystem(novel.id, { name: 'Canto', type: null });
    mockStorage.saveMagicSystem(novel.id, { name: 'Tejido de magia', type: null });
    expect(await shownAfter(MAGIC_SECTION, 'Buscar leyes o sistemas...', 'magia')).toEqual([
      'Alomancia',
      'Tejido de magia',
    ]);
  });
});

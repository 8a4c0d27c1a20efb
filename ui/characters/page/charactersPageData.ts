// What the characters page reads: the novels, every character with its novel's title, and the world's lists.

import { selectCharactersWithNovel, type CharacterWithNovel } from '../../data/tables/characters';
import { selectCultureOptions } from '../../data/tables/cultures';
import { selectFactionOptions } from '../../data/tables/factions';
import { selectAllItems } from '../../data/tables/items';
import { selectLocationOptions } from '../../data/tables/locations';
import { selectMagicSystemOptions } from '../../data/tables/magicSystems';
import { selectNovelTitles, type NovelTitle } from '../../data/tables/novels';
import type { CharacterRecord } from '../record/metadata';
import type { RowName } from '../../data/tables/everyRow';
import type { Item } from '../../data/types';

export interface CharactersPageData {
  novels: NovelTitle[];
  characters: CharacterWithNovel[];
  locations: RowName[];
  factions: RowName[];
  magicSystems: RowName[];
  cultures: RowName[];
  items: Item[];
}

export const EMPTY_PAGE_DATA: CharactersPageData = {
  novels: [],
  characters: [],
  locations: [],
  factions: [],
  magicSystems: [],
  cultures: [],
  items: [],
};

/** The seven reads, started together. */
export async function loadCharactersPage(): Promise<CharactersPageData> {
  const [novels, characters, locations, factions, magicSystems, cultures, items] = await Promise.all([
    selectNovelTitles(),
    selectCharactersWithNovel(),
    selectLocationOptions(),
    selectFactionOptions(),
    selectMagicSystemOptions(),
    selectCultureOptions(),
    selectAllItems(),
  ]);
  return { novels, characters, locations, factions, magicSystems, cultures, items };
}

/** Cards shown: the search in the name, role or novel title (ignoring case), within the chosen novel if any. */
export function filterCharacters(
  characters: readonly CharacterWithNovel[],
  search: string,
  novelFilter: string,
): CharacterWithNovel[] {
  const needle = search.trim().toLowerCase();
  return characters.filter(
    (character) =>
      (novelFilter === '' || character.novel_id === Number(novelFilter)) &&
      (needle === '' ||
        [character.name, character.role, character.novel_title].some((field) =>
          (field ?? '').toLowerCase().includes(needle),
        )),
  );
}

/** A new character as the page opens it: in the chosen novel, else the first novel by title, else none. */
export function newCharacterTemplate(novels: readonly NovelTitle[], novelFilter: string): CharacterRecord {
  return {
    name: 'Nuevo Personaje',
    role: 'Protagonista',
    novel_id: novelFilter !== '' ? Number(novelFilter) : (novels[0]?.id ?? null),
    description: '',
    biography: '',
    metadata: JSON.stringify({
      tags: [],
      traits: [],
      visuals: { colors: [] },
      vitals: { age: '', height: '', origin: '', archetype: '' },
    }),
  };
}

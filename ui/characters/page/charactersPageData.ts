// What the characters page reads: the novels, every character with its novel's title, and the world's lists.

import { selectCharactersWithNovel, type CharacterWithNovel } from '../../data/tables/characters';
import { selectAllCultures } from '../../data/tables/cultures';
import { selectAllFactions } from '../../data/tables/factions';
import { selectAllItems } from '../../data/tables/items';
import { selectAllLocations } from '../../data/tables/locations';
import { selectAllMagicSystems } from '../../data/tables/magicSystems';
import { selectNovelTitles, type NovelTitle } from '../../data/tables/novels';
import type { CharacterRecord } from '../record/metadata';
import type { Culture, Faction, Item, Location, MagicSystem } from '../../data/types';

export interface CharactersPageData {
  novels: NovelTitle[];
  characters: CharacterWithNovel[];
  locations: Location[];
  factions: Faction[];
  magicSystems: MagicSystem[];
  cultures: Culture[];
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
    selectAllLocations(),
    selectAllFactions(),
    selectAllMagicSystems(),
    selectAllCultures(),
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

// The world's lists the character sheet offers (novels, characters, places,
// factions, magic, cultures, items), read for a page that shows no such lists
// itself: read afresh each time the page opens the sheet.

import { useState } from 'react';
import { useGatedLoad } from '../../shared/load/useGatedLoad';
import { EMPTY_PAGE_DATA, loadCharactersPage, type CharactersPageData } from '../page/charactersPageData';
import type { CharacterSheetProps } from '../sheet/CharacterSheet';

type SheetListProps = Pick<
  CharacterSheetProps,
  'allNovels' | 'allCharacters' | 'allLocations' | 'allFactions' | 'allMagicSystems' | 'allCultures' | 'allItems'
>;

/** The sheet's list props from what the characters page reads. */
export function sheetListProps(data: CharactersPageData): SheetListProps {
  return {
    allNovels: data.novels,
    allCharacters: data.characters,
    allLocations: data.locations,
    allFactions: data.factions,
    allMagicSystems: data.magicSystems,
    allCultures: data.cultures,
    allItems: data.items,
  };
}

export function useSheetLists() {
  const [lists, setLists] = useState(EMPTY_PAGE_DATA);
  const refresh = useGatedLoad(loadCharactersPage, setLists, 'Error loading the character sheet lists:');
  return { listProps: sheetListProps(lists), refresh };
}

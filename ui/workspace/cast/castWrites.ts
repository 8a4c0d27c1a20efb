// The cast's writes: the new-character draft, deletion and linking from the saga library.

import { readNovelIdList } from '../../data/sagaScope';
import { deleteCharacter } from '../../data/tables/characterDelete';
import { insertCharacter, setSecondaryNovels } from '../../data/tables/characters';
import type { Character } from '../../data/types';

export interface CharacterDraft {
  name: string;
  role: string;
  description: string;
  image: string;
}

export const EMPTY_CHARACTER_DRAFT: CharacterDraft = { name: '', role: '', description: '', image: '' };

/** Stores the drafted character in the novel; the dialog picks no portrait. */
export const storeNewCharacter = (novelId: number, draft: CharacterDraft) =>
  insertCharacter(novelId, { ...draft, image: '' });

export { deleteCharacter };

/** The character's linked novels with this novel added (once). */
export function linkedNovels(character: Pick<Character, 'secondary_novels'>, novelId: number): number[] {
  const list = readNovelIdList(character.secondary_novels);
  return list.includes(novelId) ? list : [...list, novelId];
}

/** Links a character of another novel into this novel's cast. */
export const linkCharacter = (character: Character, novelId: number) =>
  setSecondaryNovels(character, linkedNovels(character, novelId));

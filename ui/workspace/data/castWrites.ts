// The workspace's character writes, each with its fallback-store branch.

import { mockStorage } from '../../data/mockStorage';
import { readNovelIdList } from '../../data/sagaScope';
import { withStore } from '../../data/store';
import type { Character } from '../../data/types';

export interface CharacterDraft {
  name: string;
  role: string;
  description: string;
  image: string;
}

export const EMPTY_CHARACTER_DRAFT: CharacterDraft = { name: '', role: '', description: '', image: '' };

export function insertCharacter(novelId: number, draft: CharacterDraft): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute('INSERT INTO characters (novel_id, name, role, description, image) VALUES ($1, $2, $3, $4, $5)', [
        novelId,
        draft.name,
        draft.role,
        draft.description,
        '',
      ]);
    },
    () => {
      mockStorage.saveCharacter(novelId, { ...draft, image: '' });
    },
  );
}

/** Deletes the row itself: a character only linked here disappears from every novel. */
export function deleteCharacter(character: Character): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute('DELETE FROM characters WHERE id = $1', [character.id]);
    },
    () => mockStorage.deleteCharacter(character.novel_id, character.id),
  );
}

/** The character's linked novels with this novel added (once). */
export function linkedNovels(character: Pick<Character, 'secondary_novels'>, novelId: number): number[] {
  const list = readNovelIdList(character.secondary_novels);
  return list.includes(novelId) ? list : [...list, novelId];
}

/** Links a character of another novel into this novel's cast. */
export function linkCharacter(character: Character, novelId: number): Promise<void> {
  const secondary = JSON.stringify(linkedNovels(character, novelId));
  return withStore(
    async (db) => {
      await db.execute('UPDATE characters SET secondary_novels = $1 WHERE id = $2', [secondary, character.id]);
    },
    () => {
      mockStorage.updateCharacter(character.novel_id, character.id, { ...character, secondary_novels: secondary });
    },
  );
}

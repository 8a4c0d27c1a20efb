// The characters table (saga-scoped): its columns and every statement on it.

import { mockStorage } from '../mockStorage';
import { inSagaScope, selectInSagaScope, selectOutsideSagaScope } from '../sagaScope';
import { withStore } from '../store';
import type { Character } from '../types';
import { deleteStatement, insertStatement, novelTable, SECONDARY_NOVELS, text, updateStatement } from './columns';

export const CHARACTERS = novelTable(
  'characters',
  [
    text('name', { notNull: true }),
    text('description'),
    text('image'),
    text('role'),
    text('status', { default: "'active'" }),
    text('biography'),
    text('metadata'),
  ],
  [SECONDARY_NOVELS],
);

/** What the cast's new-character dialog writes. */
export interface NewCharacter {
  name: string;
  role: string;
  description: string;
  image: string;
}

export function insertCharacter(novelId: number, character: NewCharacter): Promise<void> {
  const { name, role, description, image } = character;
  return withStore(
    async (db) => {
      await db.execute(insertStatement(CHARACTERS, ['novel_id', 'name', 'role', 'description', 'image']), [
        novelId,
        name,
        role,
        description,
        image,
      ]);
    },
    () => {
      mockStorage.saveCharacter(novelId, { ...character });
    },
  );
}

/** Deletes the row itself: a character only linked to a novel disappears from every novel. */
export function deleteCharacter(character: Character): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute(deleteStatement(CHARACTERS), [character.id]);
    },
    () => mockStorage.deleteCharacter(character.novel_id, character.id),
  );
}

/** Writes the character's linked novels (a NovelIdList). */
export function setSecondaryNovels(character: Character, novelIds: readonly number[]): Promise<void> {
  const secondary = JSON.stringify(novelIds);
  return withStore(
    async (db) => {
      await db.execute(updateStatement(CHARACTERS, ['secondary_novels']), [secondary, character.id]);
    },
    () => {
      mockStorage.updateCharacter(character.novel_id, character.id, { ...character, secondary_novels: secondary });
    },
  );
}

const allStoredCharacters = (): Character[] =>
  mockStorage.getAllCharacters().map(({ novel_title: _title, ...character }) => character);

/** The novel's cast: characters whose home is the novel or that are linked to it. */
export function selectCast(novelId: number): Promise<Character[]> {
  return withStore(
    (db) => selectInSagaScope<Character>(db, 'characters', [novelId]),
    () => allStoredCharacters().filter((character) => inSagaScope(character, novelId)),
  );
}

/** Characters of other novels that are not linked to this one. */
export function selectLinkCandidates(novelId: number): Promise<Character[]> {
  return withStore(
    (db) => selectOutsideSagaScope<Character>(db, 'characters', novelId),
    () => allStoredCharacters().filter((character) => !inSagaScope(character, novelId)),
  );
}

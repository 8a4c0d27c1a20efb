// The characters table (saga-scoped): every statement on it (its columns are in writingTables.ts).

import { mockStorage } from '../mockStorage';
import { inSagaScope, readNovelIdList, selectInSagaScope, selectOutsideSagaScope } from '../sagaScope';
import { withStore } from '../store';
import type { Character } from '../types';
import { insertStatement, updateStatement } from './columns';
import { sagaRows } from './sagaRows';
import { CHARACTERS } from './writingTables';

/** The saga-row operations the world encyclopedia shares with the other saga tables. */
export const CHARACTER_ROWS = sagaRows<Character>(CHARACTERS, () => ({
  getAll: mockStorage.getAllCharacters,
  save: mockStorage.saveCharacter,
  update: mockStorage.updateCharacter,
  remove: mockStorage.deleteCharacter,
}));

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

/** What a character sheet hands back: every column it edits, the JSON columns as text. */
export interface CharacterSave {
  id?: number | null;
  novel_id?: number | null;
  name: string;
  role?: string | null;
  description?: string | null;
  image?: string | null;
  biography?: string | null;
  metadata: string;
  secondary_novels: string;
}

const SAVED_COLUMNS = [
  'novel_id',
  'name',
  'role',
  'description',
  'image',
  'biography',
  'metadata',
  'secondary_novels',
] as const;

/** The linked novels as stored: never the home novel itself. */
function linkedWithoutHome(secondary: string, home: number): string {
  const list = readNovelIdList(secondary);
  return list.includes(home) ? JSON.stringify(list.filter((id) => id !== home)) : secondary || '[]';
}

/** The sheet's record as stored: its id and the columns as written. */
export type SavedCharacter<T extends CharacterSave = CharacterSave> = T & {
  id: number;
  novel_id: number;
  role: string;
  secondary_novels: string;
};

/**
 * Stores a character edited in a sheet, new or existing, with every column the
 * sheet edits; a record without a home novel is stored in defaultNovelId, and a
 * new one without a role as "Secundario". Resolves to the record as stored,
 * with its id, for the sheet to go on editing. Saving a row that is no longer
 * stored fails.
 */
export async function saveCharacter<T extends CharacterSave>(
  defaultNovelId: number,
  character: T,
): Promise<SavedCharacter<T>> {
  const { id } = character;
  const home = character.novel_id ?? defaultNovelId;
  const fields = {
    novel_id: home,
    name: character.name,
    role: character.role || (id == null ? 'Secundario' : ''),
    description: character.description ?? '',
    image: character.image ?? '',
    biography: character.biography ?? '',
    metadata: character.metadata || '{}',
    secondary_novels: linkedWithoutHome(character.secondary_novels, home),
  };
  const values = SAVED_COLUMNS.map((column) => fields[column]);
  const missing = () => new Error(`character ${id} is not stored`);
  const storedId = await withStore(
    async (db) => {
      if (id == null) return (await db.execute(insertStatement(CHARACTERS, SAVED_COLUMNS), values)).lastInsertId;
      const { rowsAffected } = await db.execute(updateStatement(CHARACTERS, SAVED_COLUMNS), [...values, id]);
      if (rowsAffected === 0) throw missing();
      return id;
    },
    () => {
      if (id == null) return mockStorage.saveCharacter(home, fields).id;
      const stored = mockStorage.getAllCharacters().find((row) => row.id === id);
      if (!stored) throw missing();
      const { novel_title: _title, ...row } = stored;
      if (row.novel_id === home) {
        mockStorage.updateCharacter(home, id, fields);
      } else {
        // The fallback store keeps a novel's characters under its own key: the one row moves there.
        mockStorage.saveCharacter(home, { ...row, ...fields, id });
        mockStorage.deleteCharacter(row.novel_id, id);
      }
      return id;
    },
  );
  return { ...character, ...fields, id: storedId };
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

/** Characters of any of the novels (saga scope), by name; several ids bind one value each. */
export function selectCharactersInScope(novelIds: readonly number[]): Promise<Character[]> {
  return withStore(
    (db) => selectInSagaScope<Character>(db, 'characters', novelIds, 'name'),
    () => allStoredCharacters().filter((character) => novelIds.some((id) => inSagaScope(character, id))),
  );
}

/** The characters whose home is the novel (no linked ones). */
export function selectHomeCharacters(novelId: number): Promise<Character[]> {
  return withStore(
    (db) => db.select<Character>('SELECT * FROM characters WHERE novel_id = $1', [novelId]),
    () => mockStorage.getCharacters(novelId),
  );
}

export type CharacterWithNovel = Character & { novel_title: string };

const byNewestUpdate = (a: { updated_at?: string }, b: { updated_at?: string }) =>
  (b.updated_at ?? '').localeCompare(a.updated_at ?? '');

/** Every character whose home novel exists, with that novel's title, the most recently updated first. */
export function selectCharactersWithNovel(): Promise<CharacterWithNovel[]> {
  return withStore(
    (db) =>
      db.select<CharacterWithNovel>(
        'SELECT c.*, n.title as novel_title FROM characters c JOIN novels n ON c.novel_id = n.id ORDER BY c.updated_at DESC',
      ),
    () => mockStorage.getAllCharacters().sort(byNewestUpdate),
  );
}

/** A character with the title of its novel (none when the novel is gone). */
export type RecentCharacter = Character & { novel_title: string | null };

/** The most recently updated characters, newest first, each with its novel's title. */
export function selectRecentCharacters(limit: number): Promise<RecentCharacter[]> {
  return withStore(
    (db) =>
      db.select<RecentCharacter>(
        'SELECT c.*, n.title as novel_title FROM characters c LEFT JOIN novels n ON c.novel_id = n.id ' +
          'ORDER BY c.updated_at DESC LIMIT $1',
        [limit],
      ),
    () => [...mockStorage.getAllCharacters()].sort(byNewestUpdate).slice(0, limit),
  );
}

export function countCharacters(): Promise<number> {
  return withStore(
    async (db) => (await db.select<{ total: number }>('SELECT COUNT(*) as total FROM characters'))[0]?.total ?? 0,
    () => mockStorage.getAllCharacters().length,
  );
}

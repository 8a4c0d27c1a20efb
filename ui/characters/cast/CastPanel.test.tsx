// The cast panel against a real SQLite file (the fake host runs each command
// through the sqlite3 tool), and against the fallback store outside the host.
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { getDb } from '../../data/connection';
import { mockStorage } from '../../data/mockStorage';
import { installBridge, removeBridge, type CommandArgs } from '../../data/testing/fakeHost';
import { sqliteHost, type SqliteHost } from '../../data/testing/sqliteHost';
import { ModalProvider } from '../../frame';
import { CastPanel } from './CastPanel';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function renderPanel(novelId: number, activeNovelIds: number[] = []) {
  const novels = [4, 7, 9].map((id) => ({ id, title: `Novela ${id}` }));
  render(
    <MemoryRouter>
      <ModalProvider>
        <CastPanel novelId={novelId} activeNovelIds={activeNovelIds} onBack={() => {}} allNovels={novels} />
      </ModalProvider>
    </MemoryRouter>,
  );
}

const card = (name: string) => screen.findByRole('button', { name });
const sheet = () => screen.findByRole('dialog', { name: 'Ficha de personaje' });

/** Opens a new character, names it, empties its role and saves it twice. */
async function createAndSaveTwice(name: string) {
  fireEvent.click(screen.getByRole('button', { name: /Nuevo Personaje/ }));
  const dialog = await sheet();
  fireEvent.change(within(dialog).getByPlaceholderText('Nombre del Personaje'), { target: { value: name } });
  const otherRole = within(dialog).getByLabelText('Otro rol');
  fireEvent.change(otherRole, { target: { value: 'x' } });
  fireEvent.change(otherRole, { target: { value: '' } });
  fireEvent.click(within(dialog).getByRole('button', { name: 'Guardar' }));
  await screen.findByText('Personaje guardado correctamente');
  await card(name);
  fireEvent.click(within(dialog).getByRole('button', { name: 'Guardar' }));
}

describe('the cast panel inside the host', () => {
  let host: SqliteHost;
  let invoke: ReturnType<typeof installBridge>;

  beforeAll(async () => {
    host = sqliteHost();
    invoke = installBridge(host.handler);
    await getDb();
  });
  afterAll(() => {
    removeBridge();
    host.dispose();
  });
  beforeEach(() => {
    host.sql(
      'DELETE FROM novels; DELETE FROM sqlite_sequence; ' +
        "INSERT INTO novels (id, title) VALUES (4, 'Novela 4'), (7, 'Novela 7'), (9, 'Novela 9'); " +
        "INSERT INTO characters (novel_id, name, secondary_novels) VALUES (9, 'Viajera', '[7]'), (9, 'Ajeno', '[]'), (4, 'Aldeana', '[]');",
    );
    invoke.mockClear();
  });

  it('lists the scope, a linked character as "Sincronizado", binding one value per novel id', async () => {
    renderPanel(4, [4, 7, 3]);
    const traveller = await card('Viajera');
    expect(within(traveller).getByText('Sincronizado')).toBeTruthy();
    expect(within(traveller).getByText('Novela 9')).toBeTruthy();
    expect(within(await card('Aldeana')).getByText('Local')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Ajeno' })).toBeNull();
    const load = invoke.mock.calls.find(
      ([cmd, args]) => cmd === 'plugin:sql|select' && (args as CommandArgs).query?.includes('FROM characters'),
    )![1] as CommandArgs;
    expect(load.query).toContain('novel_id IN ($1,$2,$3)');
    expect(load.query).toContain('value IN ($1,$2,$3)');
    expect(load.values).toEqual([4, 7, 3]);
  });

  it('stores a new character once in the home novel, an emptied role as "Secundario"', async () => {
    renderPanel(4, [4, 7]);
    await card('Viajera');
    await createAndSaveTwice('Nadia');
    const writes = () =>
      invoke.mock.calls
        .filter(([cmd]) => cmd === 'plugin:sql|execute')
        .map(([, args]) => (args as CommandArgs).query!.split(' ')[0])
        .filter((verb) => verb !== 'SELECT');
    await waitFor(() => expect(writes()).toEqual(['INSERT', 'UPDATE']));
    await (await getDb())!.execute('SELECT 1');
    expect(host.sql("SELECT novel_id, role, secondary_novels FROM characters WHERE name = 'Nadia'")).toEqual([
      { novel_id: 4, role: 'Secundario', secondary_novels: '[]' },
    ]);
  });

  it('deletes the row itself and what names it elsewhere in one batch, also one listed only through a linked novel', async () => {
    const metadata = (value: unknown) => JSON.stringify(value).replaceAll("'", "''");
    const entries = [
      { targetId: 'character-1', type: 'Amistad' },
      { targetId: 'character-11', type: 'Familia' },
      { targetId: 'location-1', type: 'Amistad' },
      { targetId: 'character-1', type: 'Romance' },
    ];
    host.sql(
      `UPDATE characters SET metadata = '${metadata({ relationships: entries, mood: 'x' })}' WHERE name = 'Aldeana'; ` +
        'INSERT INTO items (novel_id, name, metadata) VALUES ' +
        `(4, 'Espada', '${metadata({ properties: { is_unique: true, owner_id: 1 }, rune: 'ᚠ' })}'), ` +
        `(4, 'Capa', '${metadata({ properties: { owner_ids: [1, 3, 1] } })}'), ` +
        `(4, 'Anillo', '${metadata({ properties: { owner_ids: [3] } })}'), ` +
        "(4, 'Roto', '{owner_id: 1');",
    );
    renderPanel(4, [4, 7]);
    const traveller = await card('Viajera');
    invoke.mockClear();
    fireEvent.click(within(traveller).getByRole('button', { name: 'Eliminar personaje' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Eliminar' }));
    await screen.findByText('Personaje eliminado correctamente');
    expect(host.sql("SELECT COUNT(*) AS n FROM characters WHERE name = 'Viajera'")).toEqual([{ n: 0 }]);
    const [{ metadata: kept }] = host.sql("SELECT metadata FROM characters WHERE name = 'Aldeana'") as [
      { metadata: string },
    ];
    expect(JSON.parse(kept)).toEqual({ relationships: [entries[1], entries[2]], mood: 'x' });
    expect(host.sql('SELECT name, metadata FROM items ORDER BY id')).toEqual([
      { name: 'Espada', metadata: metadata({ properties: { is_unique: true, owner_id: null }, rune: 'ᚠ' }) },
      { name: 'Capa', metadata: metadata({ properties: { owner_ids: [3] } }) },
      { name: 'Anillo', metadata: metadata({ properties: { owner_ids: [3] } }) },
      { name: 'Roto', metadata: '{owner_id: 1' },
    ]);
    // All of it in one all-or-nothing batch.
    const writes = invoke.mock.calls.filter(
      ([cmd]) => cmd === 'plugin:sql|execute' || cmd === 'plugin:sql|execute_batch',
    );
    expect(writes.map(([cmd]) => cmd)).toEqual(['plugin:sql|execute_batch']);
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Viajera' })).toBeNull());
  });
});

describe('the cast panel outside the host', () => {
  beforeEach(() => localStorage.clear());

  it('lists the scope from the fallback store and saves a new character once', async () => {
    const [home, other] = [mockStorage.saveNovel({ title: 'Uno' }), mockStorage.saveNovel({ title: 'Dos' })];
    mockStorage.saveCharacter(other.id, { name: 'Viajera', secondary_novels: `[${home.id}]` });
    mockStorage.saveCharacter(other.id, { name: 'Ajeno', secondary_novels: '[]' });
    renderPanel(home.id);
    await card('Viajera');
    expect(screen.queryByRole('button', { name: 'Ajeno' })).toBeNull();
    const update = vi.spyOn(mockStorage, 'updateCharacter');
    await createAndSaveTwice('Nadia');
    await waitFor(() => expect(update).toHaveBeenCalled());
    await waitFor(() =>
      expect(mockStorage.getCharacters(home.id)).toEqual([
        expect.objectContaining({ name: 'Nadia', role: 'Secundario', novel_id: home.id }),
      ]),
    );
  });
});

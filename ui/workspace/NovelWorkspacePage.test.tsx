// The workspace against a real SQLite file (the fake host runs every command
// through the sqlite3 tool), under the development double mount.
import { act, cleanup, fireEvent, render, renderHook, screen, waitFor } from '@testing-library/react';
import { StrictMode } from 'react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { getDb } from '../data/connection';
import { installBridge, removeBridge } from '../data/testing/fakeHost';
import { sqliteHost, type SqliteHost } from '../data/testing/sqliteHost';
import { ModalProvider } from '../frame';
import { useOpenChapter } from './session/useOpenChapter';
import NovelWorkspacePage from './NovelWorkspacePage';

let host: SqliteHost;

beforeAll(async () => {
  host = sqliteHost();
  installBridge(host.handler);
  await getDb(); // lays out the schema
});
afterAll(() => {
  removeBridge();
  host.dispose();
});
beforeEach(() => {
  host.sql("DELETE FROM novels; DELETE FROM sqlite_sequence; INSERT INTO novels (id, title) VALUES (1, 'La torre');");
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

type ChapterRow = { title: string; order_index: number };
const chapterRows = () => host.sql<ChapterRow>('SELECT title, order_index FROM chapters ORDER BY id');
const addChapters = (count: number) => {
  for (let i = 1; i <= count; i++)
    host.sql(`INSERT INTO chapters (novel_id, title, order_index) VALUES (1, 'Capítulo ${i}', ${i})`);
};

function Address() {
  const { pathname, search } = useLocation();
  return <output data-testid="address">{pathname + search}</output>;
}

function renderAt(address: string) {
  return render(
    <StrictMode>
      <MemoryRouter initialEntries={[address]}>
        <ModalProvider>
          <Routes>
            <Route path="/novelas/editor" element={<NovelWorkspacePage />} />
            <Route path="/novelas" element={<p>biblioteca</p>} />
          </Routes>
          <Address />
        </ModalProvider>
      </MemoryRouter>
    </StrictMode>,
  );
}

/** A created chapter opens in the writing session when it is wired in: this goes back to the chapter list. */
async function backToList(count: number) {
  await waitFor(() =>
    expect(
      screen.queryAllByTestId('chapter-card').length === count ||
        !!screen.queryByRole('button', { name: 'Finalizar Edición' }),
    ).toBe(true),
  );
  const finish = screen.queryByRole('button', { name: 'Finalizar Edición' });
  if (finish) fireEvent.click(finish);
  await waitFor(() => expect(screen.getAllByTestId('chapter-card')).toHaveLength(count));
}

/** Waits until every write issued so far has run (writes go out one after another). */
async function writesSettled() {
  await (await getDb())!.execute('SELECT 1');
}

describe('the workspace page', () => {
  it('newChapter=true creates exactly one chapter after the loaded ones and leaves the address', async () => {
    addChapters(3);
    renderAt('/novelas/editor?id=1&newChapter=true');
    await waitFor(() => expect(screen.getByTestId('address').textContent).toBe('/novelas/editor?id=1'));
    await waitFor(() => expect(chapterRows()).toHaveLength(4));
    await backToList(4);
    await writesSettled();
    expect(chapterRows()).toEqual([
      { title: 'Capítulo 1', order_index: 1 },
      { title: 'Capítulo 2', order_index: 2 },
      { title: 'Capítulo 3', order_index: 3 },
      { title: 'Capítulo 4', order_index: 4 },
    ]);
  });

  it('a quick double click on "Nuevo Capítulo" adds one chapter; the next click adds the next place', async () => {
    addChapters(1);
    renderAt('/novelas/editor?id=1');
    await waitFor(() => expect(screen.getAllByTestId('chapter-card')).toHaveLength(1));
    const button = screen.getByRole('button', { name: /Nuevo Capítulo/ });
    fireEvent.click(button);
    fireEvent.click(button);
    await waitFor(() => expect(chapterRows()).toHaveLength(2));
    await backToList(2);
    fireEvent.click(screen.getByRole('button', { name: /Nuevo Capítulo/ }));
    await waitFor(() => expect(chapterRows()).toHaveLength(3));
    await backToList(3);
    await writesSettled();
    expect(chapterRows().map((row) => row.order_index)).toEqual([1, 2, 3]);
  });

  it('adds a chapter on the next click while the list read that followed the last one is still slow', async () => {
    addChapters(1);
    // The list read issued right after each insert answers only when released.
    const held: Array<() => void> = [];
    let afterInsert = false;
    installBridge((cmd, args) => {
      const query = args.query ?? '';
      if (query.startsWith('INSERT INTO chapters')) afterInsert = true;
      else if (afterInsert && cmd === 'plugin:sql|select' && query.includes('ORDER BY order_index')) {
        afterInsert = false;
        return new Promise((resolve) => held.push(() => resolve(host.handler(cmd, args))));
      }
      return host.handler(cmd, args);
    });
    try {
      renderAt('/novelas/editor?id=1');
      await waitFor(() => expect(screen.getAllByTestId('chapter-card')).toHaveLength(1));
      fireEvent.click(screen.getByRole('button', { name: /Nuevo Capítulo/ }));
      await backToList(2); // listed by the read of the closing session; the one after the insert still hangs
      expect(held).toHaveLength(1);
      fireEvent.click(screen.getByRole('button', { name: /Nuevo Capítulo/ }));
      await waitFor(() => expect(chapterRows()).toHaveLength(3));
      await backToList(3);
    } finally {
      held.forEach((release) => release());
      installBridge(host.handler);
    }
    await writesSettled();
    expect(chapterRows()).toEqual([
      { title: 'Capítulo 1', order_index: 1 },
      { title: 'Capítulo 2', order_index: 2 },
      { title: 'Capítulo 3', order_index: 3 },
    ]);
  });

  it.each(['/novelas/editor?id=404', '/novelas/editor?id=abc', '/novelas/editor'])(
    '%s shows "Novela no encontrada" instead of spinning',
    async (address) => {
      renderAt(address);
      expect((await screen.findByRole('heading', { level: 1 })).textContent).toBe('Novela no encontrada');
      expect(screen.queryByRole('status', { name: 'Cargando' })).toBeNull();
    },
  );

  it('a failing novel read ends the spinner too', async () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    host.sql('ALTER TABLE novels RENAME TO novels_away');
    try {
      renderAt('/novelas/editor?id=1');
      expect((await screen.findByRole('heading', { level: 1 })).textContent).toBe('Novela no encontrada');
      expect(errors).toHaveBeenCalledWith('Error loading novel:', expect.stringContaining('no such table'));
    } finally {
      host.sql('ALTER TABLE novels_away RENAME TO novels');
    }
  });

  it('opens a cast card in the character sheet; a failed save keeps the sheet and its edits, a good one stores every column', async () => {
    host.sql(
      "INSERT INTO novels (id, title) VALUES (2, 'El puerto'); INSERT INTO characters (id, novel_id, name, secondary_novels) VALUES (5, 1, 'Ilse', '[2]');",
    );
    let failing = true;
    installBridge((cmd, args) => {
      if (failing && args.query?.startsWith('UPDATE characters')) throw 'database is locked';
      return host.handler(cmd, args);
    });
    vi.spyOn(console, 'error').mockImplementation(() => {});
    renderAt('/novelas/editor?id=1');
    fireEvent.click(await screen.findByRole('tab', { name: 'Personajes' }));
    fireEvent.click(await screen.findByTestId('cast-card'));
    const name = await screen.findByLabelText('Nombre del Personaje');
    fireEvent.change(name, { target: { value: 'Ilse Marén' } });
    fireEvent.click(screen.getByRole('button', { name: 'Hacer Original' }));
    fireEvent.click(screen.getByRole('button', { name: 'Guardar' }));
    await screen.findByText('Error al guardar el personaje');
    expect(screen.getByLabelText('Nombre del Personaje')).toHaveProperty('value', 'Ilse Marén');
    expect(host.sql('SELECT name FROM characters WHERE id = 5')).toEqual([{ name: 'Ilse' }]);

    failing = false;
    fireEvent.click(screen.getByRole('button', { name: 'Guardar' }));
    await waitFor(() => expect(screen.queryByLabelText('Nombre del Personaje')).toBeNull());
    expect(host.sql('SELECT novel_id, name, secondary_novels FROM characters WHERE id = 5')).toEqual([
      { novel_id: 2, name: 'Ilse Marén', secondary_novels: '[1]' },
    ]);
    await screen.findByText('Ilse Marén');
    installBridge(host.handler);
  });
});

describe('updateChapterMetadata', () => {
  it('keeps the last value typed when one write goes out per keystroke', async () => {
    addChapters(1);
    const { result } = renderHook(() => useOpenChapter(1, async () => {}));
    await act(() => result.current.onOpenChapter(1));
    const typed = 'El regreso de la reina'.split('').map((_, i, all) => all.slice(0, i + 1).join(''));
    act(() => {
      for (const text of typed) result.current.updateChapterMetadata('title', text);
      result.current.updateChapterMetadata('tension_level', '4');
      result.current.updateChapterMetadata('characters', [7, 2]);
    });
    expect(result.current.openChapter).toMatchObject({
      title: 'El regreso de la reina',
      tension_level: '4',
      characters: [7, 2],
    });
    await writesSettled();
    expect(host.sql('SELECT title, tension_level, typeof(tension_level) AS kind, characters FROM chapters')).toEqual([
      { title: 'El regreso de la reina', tension_level: 4, kind: 'integer', characters: '[7,2]' },
    ]);
  });

  it('refuses a column outside the allowed list and sends nothing', async () => {
    addChapters(1);
    const { result } = renderHook(() => useOpenChapter(1, async () => {}));
    await act(() => result.current.onOpenChapter(1));
    expect(() => result.current.updateChapterMetadata('title = NULL, word_count', 'x')).toThrow(/not a chapter field/);
    await writesSettled();
    expect(chapterRows()).toEqual([{ title: 'Capítulo 1', order_index: 1 }]);
  });
});

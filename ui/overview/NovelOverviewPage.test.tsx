// The overview against a real SQLite file (the fake host runs every command through the sqlite3
// tool): the reply for the novel asked for last is the one shown, and a failed load ends the spinner.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { Link, MemoryRouter, Route, Routes } from 'react-router';
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { getDb } from '../data/connection';
import { installBridge, removeBridge, type Handler } from '../data/testing/fakeHost';
import { sqliteHost, type SqliteHost } from '../data/testing/sqliteHost';
import NovelOverviewPage from './NovelOverviewPage';

let host: SqliteHost;
let handler: Handler;

beforeAll(async () => {
  host = sqliteHost();
  handler = host.handler;
  installBridge((cmd, args) => handler(cmd, args));
  await getDb(); // lays out the schema
  host.sql("INSERT INTO novels (id, title) VALUES (1, 'La torre'), (2, 'El puerto')");
});
afterAll(() => {
  removeBridge();
  host.dispose();
});
afterEach(() => {
  cleanup();
  handler = host.handler;
  vi.restoreAllMocks();
});

function renderAt(address: string) {
  return render(
    <MemoryRouter initialEntries={[address]}>
      <Routes>
        <Route path="/novela" element={<NovelOverviewPage />} />
      </Routes>
      <Link to="/novela?id=2">otra</Link>
    </MemoryRouter>,
  );
}

describe('NovelOverviewPage', () => {
  it('shows the novel asked for last when the reply for the one before arrives later', async () => {
    let release: () => void = () => {};
    const held = new Promise<void>((resolve) => (release = resolve));
    let first = true;
    handler = (cmd, args) => {
      if (first && args.query === 'SELECT * FROM novels') {
        first = false;
        return held.then(() => host.handler(cmd, args));
      }
      return host.handler(cmd, args);
    };
    renderAt('/novela?id=1');
    fireEvent.click(screen.getByText('otra'));
    await screen.findByRole('heading', { level: 1, name: 'El puerto' });
    await act(async () => {
      release();
      await held;
      await new Promise((resolve) => setTimeout(resolve, 50));
    });
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('El puerto');
  });

  it('ends its spinner with a short error when the load fails', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    handler = (cmd, args) => {
      if (cmd === 'plugin:sql|select') throw 'database is locked';
      return host.handler(cmd, args);
    };
    renderAt('/novela?id=1');
    await screen.findByRole('heading', { name: 'No se pudo cargar la novela' });
    expect(screen.queryByRole('status')).toBeNull();
    expect(screen.getByRole('button', { name: /VOLVER/ })).toBeTruthy();
  });
});

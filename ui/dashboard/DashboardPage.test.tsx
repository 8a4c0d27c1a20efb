// The dashboard's first load against a failing database: the loading view ends with a short error.
import { cleanup, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { getDb } from '../data/connection';
import { installBridge, queriesOf, removeBridge, type Handler } from '../data/testing/fakeHost';
import { sqliteHost, type SqliteHost } from '../data/testing/sqliteHost';
import { ModalProvider } from '../frame';
import DashboardPage from './DashboardPage';
import { prefetchDashboard } from './useDashboard';

let host: SqliteHost;
let handler: Handler;
let invoke: ReturnType<typeof installBridge>;

beforeAll(async () => {
  host = sqliteHost();
  handler = host.handler;
  invoke = installBridge((cmd, args) => handler(cmd, args));
  await getDb();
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

const renderDashboard = () =>
  render(
    <MemoryRouter>
      <ModalProvider>
        <DashboardPage />
      </ModalProvider>
    </MemoryRouter>,
  );

describe('DashboardPage', () => {
  // First in the file: a load begun early is only taken while no load of the page has run yet.
  it('shows the load begun before its first render, whose reads went out together', async () => {
    host.sql("UPDATE settings SET name = 'Ana' WHERE id = 1");
    let answer = () => {};
    const held = new Promise<void>((resolve) => (answer = resolve));
    handler = async (cmd, args) => {
      if (cmd === 'plugin:sql|select') await held;
      return host.handler(cmd, args);
    };
    invoke.mockClear();
    prefetchDashboard();
    // Every read is out while none has been answered yet.
    await vi.waitFor(() => expect(queriesOf(invoke, 'plugin:sql|select')).toHaveLength(7));
    answer();
    renderDashboard();
    await screen.findByRole('heading', { level: 1, name: 'Bienvenido, Ana' });
    await new Promise((resolve) => setTimeout(resolve, 300));
    const latestNovels = queriesOf(invoke, 'plugin:sql|select').filter((query) =>
      query.includes('ORDER BY updated_at'),
    );
    expect(latestNovels).toHaveLength(1);
  });

  it('ends "Iniciando Quillmere..." with a short error when the first load fails', async () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    handler = (cmd, args) => {
      if (cmd === 'plugin:sql|select' && args.query?.includes('FROM chapters')) throw 'disk I/O error';
      return host.handler(cmd, args);
    };
    renderDashboard();
    expect(screen.getByText('Iniciando Quillmere...')).toBeTruthy();
    await screen.findByRole('alert');
    expect(screen.queryByText('Iniciando Quillmere...')).toBeNull();
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Bienvenido, Escritor');
    expect(logged).toHaveBeenCalledWith('Error loading dashboard:', 'disk I/O error');
  });

  it('shows the stored figures after one load, and loads no more by itself', async () => {
    host.sql("INSERT INTO novels (title) VALUES ('La torre'); UPDATE settings SET name = 'Lucía' WHERE id = 1");
    invoke.mockClear();
    renderDashboard();
    await screen.findByRole('heading', { level: 1, name: 'Bienvenido, Lucía' });
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.getAllByTestId('dashboard-novel')).toHaveLength(1);
    await new Promise((resolve) => setTimeout(resolve, 300));
    const latestNovels = queriesOf(invoke, 'plugin:sql|select').filter((query) =>
      query.includes('ORDER BY updated_at'),
    );
    expect(latestNovels).toHaveLength(1);
  });
});

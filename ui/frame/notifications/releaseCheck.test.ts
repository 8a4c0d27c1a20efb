import { describe, expect, it, vi } from 'vitest';
import { runReleaseCheck } from './releaseCheck';
import { LATEST_RELEASE_URL, RELEASE_CHECK_FLAG } from './releaseSource';
import { isNewerRelease } from './semver';
import type { NewNotification } from './types';

describe('release tag comparison', () => {
  it.each([
    ['v1.0.4', '1.0.3', true],
    ['1.1.0', '1.0.3', true],
    ['v2.0.0-rc1', '1.0.3', true],
    ['v1.0.3', '1.0.3', false],
    ['1.0.2', '1.0.3', false],
    ['v1.0.3-rc1', '1.0.3', false],
    ['v1.0.3', '1.0.3-rc1', true],
    // Pre-release identifiers with letters compare as text (semantic-version order).
    ['v1.0.3-rc10', '1.0.3-rc9', false],
    ['v1.0.3-rc.10', '1.0.3-rc.9', true],
    ['vv1.0.4', '1.0.3', false],
    ['V1.0.4', '1.0.3', false],
    ['1.0.4 ', '1.0.3', true],
    ['nightly', '1.0.3', false],
    ['1.10.0', '1.9.9', true],
  ])('tag %j against running %s announces: %s', (tag, running, expected) => {
    expect(isNewerRelease(tag, running)).toBe(expected);
  });
});

function memoryStorage(): Storage {
  const map = new Map<string, string>();
  return {
    get length() {
      return map.size;
    },
    clear: () => map.clear(),
    getItem: (k) => map.get(k) ?? null,
    key: (i) => [...map.keys()][i] ?? null,
    removeItem: (k) => void map.delete(k),
    setItem: (k, v) => void map.set(k, v),
  };
}

function setup(reply: () => Promise<Response>, accessToken?: string) {
  const added: NewNotification[] = [];
  const fetchMock = vi.fn((_url: string, _init?: RequestInit) => reply());
  const storage = memoryStorage();
  const run = () =>
    runReleaseCheck({
      addNotification: (n) => added.push(n),
      storage,
      getVersion: async () => '1.0.3',
      fetch: fetchMock as unknown as typeof fetch,
      accessToken,
      openDownloadPage: () => {},
    });
  return { added, fetchMock, storage, run };
}

const json =
  (body: unknown, status = 200) =>
  async () =>
    new Response(JSON.stringify(body), { status });

describe('release check', () => {
  it('announces a newer tag below the sync notice, once per session, with the Accept header and no credentials', async () => {
    const { added, fetchMock, storage, run } = setup(json({ tag_name: 'v1.0.4' }));
    await run();
    await run();
    expect(fetchMock).toHaveBeenCalledTimes(1);
    const [url, init] = fetchMock.mock.calls[0]!;
    expect(url).toBe(LATEST_RELEASE_URL);
    expect(init?.headers).toEqual({ Accept: 'application/vnd.github.v3+json' });
    expect(storage.getItem(RELEASE_CHECK_FLAG)).toBe('true');
    // Added in this order; the list puts the newest first, so the sync notice ends on top.
    expect(added.map((n) => n.title)).toEqual(['Nueva Versión Disponible', 'Sincronización Activa']);
    expect(added[0]!.message).toBe('La versión 1.0.4 ya está disponible con nuevas mejoras y características.');
    expect(added[0]!.action?.label).toBe('Descargar Actualización');
  });

  it.each([
    ['an equal tag', json({ tag_name: 'v1.0.3' })],
    ['an older tag', json({ tag_name: '1.0.2' })],
    ['a rate limit', json({ message: 'limit' }, 403)],
  ])('with %s adds only the sync notice', async (_case, reply) => {
    const { added, run } = setup(reply);
    await run();
    expect(added.map((n) => n.title)).toEqual(['Sincronización Activa']);
  });

  it.each([
    ['a network failure', () => Promise.reject(new TypeError('Failed to fetch'))],
    ['a reply without tag_name', json({ name: 'x' })],
  ])('with %s adds nothing and logs the fixed prefix', async (_case, reply) => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { added, run } = setup(reply);
    await run();
    expect(added).toEqual([]);
    expect(error).toHaveBeenCalledTimes(1);
    expect(error.mock.calls[0]![0]).toBe('Error comprobando actualizaciones:');
    error.mockRestore();
  });

  it('sends the bearer header only when a token is configured', async () => {
    const { fetchMock, run } = setup(json({ tag_name: 'v1.0.3' }), 'tok123');
    await run();
    expect(fetchMock.mock.calls[0]![1]?.headers).toEqual({
      Accept: 'application/vnd.github.v3+json',
      Authorization: 'Bearer tok123',
    });
  });
});

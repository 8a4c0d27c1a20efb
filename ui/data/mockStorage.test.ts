import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { mockStorage } from './mockStorage';
import type { Location } from './types';

const stored = (key: string) => JSON.parse(localStorage.getItem(key) ?? 'null');

beforeEach(() => {
  localStorage.clear();
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date('2025-06-01T10:00:00.000Z'));
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('settings', () => {
  it('gives the defaults on an empty store and keeps them with a patch and updated_at', () => {
    expect(mockStorage.getSettings()).toEqual({
      name: 'Escritor Anónimo',
      alias: '@autor',
      avatar: null,
      socials: { twitter: '', instagram: '', web: '' },
      theme: 'dark',
      daily_goal: 1000,
      streak: 0,
      last_write_date: null,
    });
    mockStorage.updateSettings({ theme: 'cyber-bloom' });
    expect(stored('user_settings')).toEqual({
      ...mockStorage.getSettings(),
      theme: 'cyber-bloom',
      updated_at: '2025-06-01T10:00:00.000Z',
    });
    expect(stored('user_settings').name).toBe('Escritor Anónimo');
  });

  it('reads broken settings text as the defaults without printing it', () => {
    const output: unknown[] = [];
    vi.spyOn(console, 'error').mockImplementation((...args) => output.push(...args));
    localStorage.setItem('user_settings', '{"ai_metadata":{"claude":"sk-ant-secret"}');
    expect(mockStorage.getSettings().theme).toBe('dark');
    expect(output.map(String).join(' ')).not.toContain('sk-ant-secret');
  });
});

describe('records', () => {
  it('gives distinct ids to records made in the same millisecond, also after a reload', async () => {
    const ids = [1, 2, 3].map((n) => mockStorage.saveChapter(7, { title: `Capítulo ${n}` }).id);
    expect(new Set(ids).size).toBe(3);

    vi.resetModules();
    const reloaded = (await import('./mockStorage')).mockStorage;
    const next = reloaded.saveChapter(8, { title: 'Otro' }).id;
    expect(ids).not.toContain(next);
  });

  it('saveNovel always appends a new active novel with the list defaults', () => {
    const first = mockStorage.saveNovel({ title: 'Niebla', status: 'archived' });
    const second = mockStorage.saveNovel(first);
    expect(first).toMatchObject({ status: 'active', categories: [], tags: [], language: 'es-MX' });
    expect(second.id).not.toBe(first.id);
    expect(mockStorage.getNovels()).toHaveLength(2);
  });

  it('upserts chapters by id, keeping created_at and writing metadata as text', () => {
    const saved = mockStorage.saveChapter(4, { title: 'Uno', metadata: { x: 1 } as never });
    expect(saved).toMatchObject({ novel_id: 4, status: 'draft', summary: '', metadata: '{"x":1}' });
    vi.setSystemTime(new Date('2025-06-02T08:00:00.000Z'));
    const again = mockStorage.saveChapter(4, { id: saved.id, title: 'Uno bis', metadata: '{"y":2}' });
    expect(mockStorage.getChapters(4)).toEqual([again]);
    expect(again).toMatchObject({
      created_at: saved.created_at,
      updated_at: '2025-06-02T08:00:00.000Z',
      metadata: '{"y":2}',
    });
  });

  it('leaves a deleted novel’s chapters in place', () => {
    const novel = mockStorage.saveNovel({ title: 'Borrada' });
    mockStorage.saveChapter(novel.id, { title: 'Queda' });
    mockStorage.deleteNovel(novel.id);
    expect(mockStorage.getNovels()).toEqual([]);
    expect(stored(`chapters_${novel.id}`)).toHaveLength(1);
  });

  it('stores a lexicon word once whatever its letter case, returning the built entry either way', () => {
    mockStorage.saveLexicon(2, { word: 'Aetherion', type: 'fantasy' });
    const repeated = mockStorage.saveLexicon(2, { word: 'aetherion', type: 'fantasy' });
    expect(repeated).toMatchObject({ word: 'aetherion', novel_id: 2 });
    expect(mockStorage.getLexicon(2).map((entry) => entry.word)).toEqual(['Aetherion']);
  });

  it('reads broken lists as empty instead of throwing', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const novel = mockStorage.saveNovel({ title: 'Rota' });
    for (const prefix of ['items_', 'magic_', 'cultures_', 'bestiary_', 'chapters_']) {
      localStorage.setItem(`${prefix}${novel.id}`, '[{"id":1,');
    }
    expect(mockStorage.getAllItems()).toEqual([]);
    expect(mockStorage.getMagicSystems(novel.id)).toEqual([]);
    expect(mockStorage.getChapters(novel.id)).toEqual([]);
    localStorage.setItem(`cultures_${novel.id}`, JSON.stringify([{ id: 1, novel_id: 99, secondary_novels: '[oops' }]));
    expect(mockStorage.getCultures(novel.id)).toEqual([]);
  });
});

describe('saga scope of the encyclopedia kinds', () => {
  let home: number;
  let other: number;
  let shared: Location;

  beforeEach(() => {
    home = mockStorage.saveNovel({ title: 'Libro uno', saga: 'Ciclo' }).id;
    other = mockStorage.saveNovel({ title: 'Libro dos', saga: 'Ciclo' }).id;
    shared = mockStorage.saveLocation(home, { name: 'Puerto Gris', secondary_novels: JSON.stringify([other]) });
    mockStorage.saveLocation(other, { name: 'Faro' });
  });

  it('lists a linked row in both novels and only by a numeric id', () => {
    expect(mockStorage.getLocations(home).map((row) => row.name)).toEqual(['Puerto Gris']);
    expect(mockStorage.getLocations(other).map((row) => row.name)).toEqual(['Puerto Gris', 'Faro']);
    expect(mockStorage.getLocations(String(other) as unknown as number)).toEqual([]);
  });

  it('writes edits made from the other novel back under the home novel only', () => {
    const saved = mockStorage.saveLocation(other, { ...shared, description: 'Niebla perpetua' });
    mockStorage.updateLocation(other, shared.id, { type: 'ciudad' });
    expect(saved.novel_id).toBe(home);
    expect(stored(`locations_${home}`)).toEqual([
      expect.objectContaining({ id: shared.id, description: 'Niebla perpetua', type: 'ciudad' }),
    ]);
    expect(stored(`locations_${other}`).map((row: Location) => row.name)).toEqual(['Faro']);
    expect(mockStorage.getAllLocations().map((row) => [row.name, row.novel_title])).toEqual([
      ['Puerto Gris', 'Libro uno'],
      ['Faro', 'Libro dos'],
    ]);
  });

  it('deletes a linked row where it lives and leaves unknown ids alone', () => {
    expect(mockStorage.updateLocation(home, 424242, { name: 'x' })).toBeNull();
    const before = localStorage.getItem(`locations_${home}`);
    mockStorage.deleteLocation(home, 424242);
    expect(localStorage.getItem(`locations_${home}`)).toBe(before);
    mockStorage.deleteLocation(other, shared.id);
    expect(mockStorage.getLocations(home)).toEqual([]);
  });

  it('gives each kind its save defaults', () => {
    expect(mockStorage.saveItem(home, { name: 'Espada' })).toMatchObject({
      novel_id: home,
      secondary_novels: '[]',
      parent_id: null,
      parent_type: null,
      metadata: '{}',
    });
    expect(mockStorage.saveFaction(home, { name: 'Gremio' })).toMatchObject({ parent_id: null, parent_type: null });
    expect(mockStorage.saveCulture(home, { name: 'Nómadas' })).not.toHaveProperty('secondary_novels');
  });
});

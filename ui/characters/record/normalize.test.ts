import { afterEach, describe, expect, it, vi } from 'vitest';
import { DEFAULT_LOADOUT, DEFAULT_TAGS, DEFAULT_TRAITS } from './metadata';
import { normalizeCharacterMetadata } from './normalize';

afterEach(() => vi.restoreAllMocks());

const read = (metadata: unknown, secondary_novels: unknown = '[]') =>
  normalizeCharacterMetadata({ id: 1, novel_id: 1, name: 'Ada', metadata, secondary_novels } as never);

describe('normalizeCharacterMetadata', () => {
  it.each([
    ['no metadata', null],
    ['empty text', ''],
    ['empty object', {}],
  ])('%s opens with the defaults', (_, metadata) => {
    const { metadata: m, sagaList } = read(metadata);
    expect(m.tags).toEqual(DEFAULT_TAGS);
    expect(m.traits).toEqual(DEFAULT_TRAITS);
    expect(m.visuals).toEqual({ colors: ['#2d3748', '#4a5568', '#718096'] });
    expect(m.loadout).toEqual(DEFAULT_LOADOUT);
    expect(m.gallery).toBeUndefined();
    expect(m.vitals).toMatchObject({ age: '', faction_ids: [] });
    expect(m.psychology).toMatchObject({ alignment: 'Neutral', stability: 50 });
    expect(m.narrative).toEqual({ arc: 'Crecimiento', quote: '', incitingIncident: '', gravity: 50 });
    expect(sagaList).toEqual([]);
  });

  it("reads the characters page's template: no tags, default traits, empty palette", () => {
    const template = JSON.stringify({
      tags: [],
      traits: [],
      visuals: { colors: [] },
      vitals: { age: '', height: '', origin: '', archetype: '' },
    });
    const { metadata } = read(template);
    expect(metadata.tags).toEqual([]);
    expect(metadata.traits).toEqual(DEFAULT_TRAITS);
    expect(metadata.visuals).toEqual({ colors: [] });
  });

  it('upgrades the older English words and leaves other words alone', () => {
    const { metadata } = read({
      traits: [
        { id: 'a', name: 'Introverted', secondaryName: 'Extroverted', value: 0, type: 'scale' },
        { id: 'b', name: 'Brave', value: 1, type: 'scale' },
      ],
      tags: ['Orphan', 'Brave'],
    });
    expect(metadata.traits.map((t) => [t.name, t.secondaryName])).toEqual([
      ['Introvertido', 'Extrovertido'],
      ['Brave', undefined],
    ]);
    expect('secondaryName' in metadata.traits[1]!).toBe(false);
    expect(metadata.tags).toEqual(['Huérfano', 'Brave']);
  });

  it.each([
    [{ faction_id: 7 }, [7]],
    [{ faction_ids: [2], faction_id: 7 }, [2]],
    [{}, []],
  ])('vitals %j read as faction_ids %j, faction_id left in place', (vitals, ids) => {
    const { metadata } = read({ vitals });
    expect(metadata.vitals.faction_ids).toEqual(ids);
    expect(metadata.vitals.faction_id).toBe((vitals as { faction_id?: number }).faction_id);
  });

  it('keeps an accessories text as stored, and carries unknown keys through', () => {
    const { metadata } = read({
      physical: { accessories: 'anillo, tatuaje ,, cicatriz' },
      mood: { x: 1 },
      parent_id: 4,
    });
    expect(metadata.physical.accessories).toBe('anillo, tatuaje ,, cicatriz');
    expect(metadata.physical.hair).toBe('');
    expect(metadata.mood).toEqual({ x: 1 });
    expect(metadata.parent_id).toBe(4);
  });

  it('opens broken metadata as an empty but complete record', () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { metadata, sagaList } = read('{broken', '[3]');
    expect(log).toHaveBeenCalledWith('Error parsing metadata:', expect.anything());
    expect(metadata).toMatchObject({ tags: [], traits: [], visuals: { colors: [] }, relationships: [] });
    expect(metadata.loadout).toBeUndefined();
    expect(metadata.narrative.arc).toBe('Crecimiento');
    expect(sagaList).toEqual([3]);
  });

  it('reads a broken saga list as empty without touching rich metadata', () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const stored = {
      traits: [{ id: 'x', name: 'Leal', secondaryName: 'Traidor', value: 3, type: 'scale' }],
      vitals: { age: '40' },
    };
    const { metadata, sagaList } = read(JSON.stringify(stored), 'oops');
    expect(log).toHaveBeenCalledWith('Error parsing metadata:', expect.anything());
    expect(sagaList).toEqual([]);
    expect(metadata.traits).toEqual(stored.traits);
    expect(metadata.vitals.age).toBe('40');
  });

  it('reads a saga list given as an array and drops a stray secondary_novels key from the metadata', () => {
    const { metadata, sagaList } = read({ secondary_novels: [9] }, [2, 5]);
    expect(sagaList).toEqual([2, 5]);
    expect('secondary_novels' in metadata).toBe(false);
  });
});

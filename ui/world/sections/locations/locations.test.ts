import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Faction, Novel } from '../../../data/types';
import { readDraft } from '../../pattern/records';
import { computeLocationDensity, densityTone, globalDetail, radarBand, RESOURCE_AXES, worldDensity } from './density';
import { commaChips, toggleChip } from '../../../sheets';
import { locationDefaults, type LocationMetadata } from './locationModel';
import { LOCATIONS_SECTION } from './locationsSection';
import { factionColor, factionMotto } from './rulingFaction';
import { mapCoordinates, pointUnder, worldMapNovel, zoomIn, zoomOut } from './map/worldMap';

afterEach(() => vi.restoreAllMocks());

const full = {
  geography: { climate: 'Árido', terrain: 'Montañoso', sensory: { colors: 'Ocre' } },
  society: { government: 'Imperio' },
};

describe('the list score', () => {
  it.each([
    ['everything', { name: 'Torre', type: 'Ciudad', metadata: JSON.stringify(full) }, 100, 'green'],
    [
      'everything but sensory colours',
      {
        name: 'Torre',
        type: 'Ciudad',
        metadata: JSON.stringify({ ...full, geography: { ...full.geography, sensory: {} } }),
      },
      83,
      'green',
    ],
    [
      'no government and no colours (metadata as an object)',
      { name: 'Torre', type: 'Ciudad', metadata: { geography: { climate: 'Árido', terrain: 'Llano' } } },
      67,
      'amber',
    ],
    ['a name and a type', { name: 'Torre', type: 'Ciudad', metadata: '' }, 33, 'red'],
    ['unreadable metadata', { name: 'Torre', type: null, metadata: '{oops' }, 17, 'red'],
  ])('%s', (_, location, score, tone) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(computeLocationDensity(location as never)).toBe(score);
    expect(densityTone(score)).toBe(tone);
  });

  it('averages the scores for "Detalle Global", 0 without locations', () => {
    expect(globalDetail([])).toBe(0);
    expect(
      globalDetail([
        { name: 'A', type: 'Ciudad', metadata: JSON.stringify(full) },
        { name: 'B', type: 'Ciudad', metadata: '{}' },
      ] as never),
    ).toBe(67);
  });
});

describe('the sheet meter', () => {
  const metadata = (patch: (m: LocationMetadata) => void) => {
    const value = locationDefaults();
    patch(value);
    return value;
  };

  it.each([
    ['a new location', { type: 'Región' }, metadata(() => {}), 13],
    ['a new location with an empty milestones list', { type: 'Región' }, metadata((m) => (m.lore.milestones = [])), 11],
    [
      'every check but the milestones list',
      { name: 'Faro', type: 'Ciudad' },
      metadata((m) => {
        Object.assign(m.geography, { climate: 'Frío', terrain: 'Costa', sensory: { scent: 'Sal', colors: 'Gris' } });
        Object.assign(m.society, { government: 'República', trade_focus: 'Pesca' });
      }),
      100,
    ],
    [
      'every check and a milestone',
      { name: 'Faro', type: 'Ciudad' },
      metadata((m) => {
        Object.assign(m.geography, { climate: 'Frío', terrain: 'Costa', sensory: { scent: 'Sal', colors: 'Gris' } });
        Object.assign(m.society, { government: 'República', economy: 'Pesca' });
        m.lore.milestones = [{ id: 1, event: 'Fundación', date: 'Año 1' }];
      }),
      100,
    ],
  ])('%s: %i', (_, record, value, expected) => {
    expect(worldDensity(record, value)).toBe(expected);
  });
});

describe('the radar', () => {
  it.each([
    [20, 0],
    [21, 1],
    [83, 3],
    [84, 4],
    [100, 4],
  ])('value %i shows the description of band %i', (value, band) => {
    expect(radarBand(value)).toBe(band);
    expect(RESOURCE_AXES[0]!.descriptions[radarBand(value)]).toBe(RESOURCE_AXES[0]!.descriptions[band]);
  });
});

describe('opening a stored location', () => {
  const open = (metadata: unknown) => readDraft(LOCATIONS_SECTION, { name: 'x', metadata } as never).metadata;

  it('merges each group key by key', () => {
    const geography = open(JSON.stringify({ geography: { climate: 'Gélido' } })).geography;
    expect(geography).toMatchObject({ climate: 'Gélido', terrain: '', gravity: '', atmosphere: '' });
    expect(geography.resources_radar).toEqual({ natural: 50, safety: 50, tech: 50, population: 50 });
  });

  it('takes a stored radar whole, and keeps stored keys the defaults lack and the notes', () => {
    const metadata = open({
      geography: { resources_radar: { natural: 10 }, map_x: 0, map_y: 12 },
      society: { customs: ['Silencio'] },
      notes: 'Secreto del faro',
      unknown: 1,
    });
    expect(metadata.geography.resources_radar).toEqual({ natural: 10 });
    expect(metadata.geography).toMatchObject({ map_x: 0, map_y: 12 });
    expect(metadata.society.customs).toEqual(['Silencio']);
    expect(metadata.notes).toBe('Secreto del faro');
    expect(metadata).not.toHaveProperty('unknown');
  });
});

describe('comma lists', () => {
  it('reads chips and toggles a suggestion', () => {
    expect(commaChips(' Gélido,, Tropical , ')).toEqual(['Gélido', 'Tropical']);
    expect(toggleChip('Gélido, Árido', 'Árido')).toBe('Gélido');
    expect(toggleChip('', 'Árido')).toBe('Árido');
  });
});

describe('the world map', () => {
  const box = { width: 800, height: 400 };

  it.each([
    ['zoom 1, the centre', { x: 400, y: 200 }, { x: 0, y: 0 }, 1, { x: 50, y: 50 }],
    ['zoom 2, the centre', { x: 400, y: 200 }, { x: 0, y: 0 }, 2, { x: 50, y: 50 }],
    ['zoom 2, a quarter of the width', { x: 200, y: 200 }, { x: 0, y: 0 }, 2, { x: 37.5, y: 50 }],
    ['zoom 2, panned by 100, 40', { x: 500, y: 240 }, { x: 100, y: 40 }, 2, { x: 50, y: 50 }],
    ['zoom 1, panned by -80', { x: 0, y: 0 }, { x: -80, y: 0 }, 1, { x: 10, y: 0 }],
  ])('a click at %s lands under the pointer', (_, pointer, pan, zoom, expected) => {
    expect(pointUnder(pointer, box, pan, zoom)).toEqual(expected);
  });

  it.each([
    ['x at 0', { map_x: 0, map_y: 30 }, { x: 0, y: 30 }],
    ['y at 0', { map_x: 12.5, map_y: 0 }, { x: 12.5, y: 0 }],
    ['no pin', {}, undefined],
    ['one coordinate only', { map_x: 10 }, undefined],
  ])('hands the view the pin with %s', (_, geography, expected) => {
    expect(mapCoordinates(geography)).toEqual(expected);
  });

  it('keeps the zoom between 1 and 5 in steps of 0.5', () => {
    expect(zoomIn(4.5)).toBe(5);
    expect(zoomIn(5)).toBe(5);
    expect(zoomOut(1)).toBe(1);
    expect(zoomOut(2)).toBe(1.5);
  });

  const novel = (id: number, metadata: unknown) => ({ id, title: `Libro ${id}`, metadata }) as Novel;
  it.each([
    [
      'the first novel holding a map',
      [novel(1, '{}'), novel(2, '{"world_map":"/m.png"}'), novel(3, { world_map: '/n.png' })],
      3,
      2,
    ],
    ['the location’s own novel when none holds one', [novel(1, ''), novel(2, '{"world_map":""}')], 2, 2],
    ['the world’s first novel for a location shared in from elsewhere', [novel(4, '{}'), novel(5, '{}')], 9, 4],
  ])('one map per world: %s', (_, novels, own, expected) => {
    expect(worldMapNovel(novels, own)?.id).toBe(expected);
  });
});

describe('the ruling faction', () => {
  const faction = (metadata: unknown, motto: string | null = null) =>
    ({ id: 1, name: 'Orden', metadata, motto }) as Faction;

  it.each([
    ['its primary colour', faction({ colors: { primary: '#e11d48' } }), '#e11d48'],
    ['the blue when it has none', faction('{}'), '#3b82f6'],
    ['the blue when its metadata does not parse', faction('{oops'), '#3b82f6'],
    ['the blue without a faction', undefined, '#3b82f6'],
  ])('colours the sheet with %s', (_, ruler, color) => {
    expect(factionColor(ruler)).toBe(color);
  });

  it('reads the motto from the lore, or from the column of an older row', () => {
    expect(factionMotto(faction({ lore: { motto: 'Luz' } }, 'Viejo'))).toBe('Luz');
    expect(factionMotto(faction('{}', 'Viejo'))).toBe('Viejo');
    expect(factionMotto(faction({ lore: { motto: '' } }))).toBeNull();
  });
});

import { describe, expect, it } from 'vitest';
import type { Faction } from '../../../data/types';
import { encodeDraft, readDraft } from '../../pattern';
import { FACTIONS_SECTION } from './factionsSection';
import { factionBadges, findFactionByName, rankPyramid, worldInfluence } from './factionMetadata';

const faction = (fields: Partial<Faction>): Faction =>
  ({
    id: 4,
    novel_id: 3,
    name: 'Gremio',
    type: 'Gremio',
    motto: null,
    secondary_novels: '[]',
    metadata: '{}',
    ...fields,
  }) as Faction;

const opened = (fields: Partial<Faction>) => readDraft(FACTIONS_SECTION, faction(fields));

describe('opening a faction', () => {
  it('reads the older single leader and headquarters into the lists, the other structure fields at their defaults', () => {
    const { structure } = opened({
      metadata: JSON.stringify({ structure: { leader_id: 3, headquarters_id: 8 } }),
    }).metadata;
    expect(structure).toMatchObject({
      leader_ids: [3],
      headquarters_ids: [8],
      leader_id: 3,
      headquarters_id: 8,
      ranks: ['Soldado', 'Oficial', 'Comandante'],
      units: ['Pelotón', 'Escuadrón'],
      reach: 'Local',
      resources: 'Medios',
      territories: [],
    });
  });

  it.each([
    {
      case: 'a stored empty leader list wins over leader_id',
      stored: { leader_ids: [], leader_id: 3 },
      field: 'leader_ids',
      value: [],
    },
    { case: 'an empty chain of command stays empty', stored: { ranks: [] }, field: 'ranks', value: [] },
    { case: 'an empty reach takes the default', stored: { reach: '' }, field: 'reach', value: 'Local' },
    {
      case: 'a zero headquarters id gives no headquarters',
      stored: { headquarters_id: 0 },
      field: 'headquarters_ids',
      value: [],
    },
  ])('$case', ({ stored, field, value }) => {
    const { structure } = opened({ metadata: JSON.stringify({ structure: stored }) }).metadata;
    expect(structure[field as keyof typeof structure]).toEqual(value);
  });

  it.each([
    { case: 'only in the column', column: 'Por la sal', lore: { goals: 'x' }, motto: 'Por la sal' },
    {
      case: 'from the column when the metadata has no lore',
      column: 'Por la sal',
      lore: undefined,
      motto: 'Por la sal',
    },
    { case: 'in the metadata', column: 'Vieja', lore: { motto: 'Nueva' }, motto: 'Nueva' },
    { case: 'cleared by the author', column: 'Vieja', lore: { motto: '' }, motto: '' },
    { case: 'nowhere', column: null, lore: undefined, motto: '' },
  ])('takes the motto $case, and a save writes it to the column', ({ column, lore, motto }) => {
    const draft = opened({ motto: column, metadata: JSON.stringify(lore ? { lore } : {}) });
    expect(draft.metadata.lore.motto).toBe(motto);
    const fields = FACTIONS_SECTION.metadata.recordFields?.(draft.metadata);
    const saved = encodeDraft({ ...draft, record: { ...draft.record, ...fields } });
    expect(saved.motto).toBe(motto);
    expect(JSON.parse(saved.metadata).lore.motto).toBe(motto);
  });
});

describe('the faction card', () => {
  it.each([
    { power: { military: 5, political: 5, economic: 6, social: 6 }, influence: 60 },
    { power: { military: 5, political: 5, economic: 5, social: 6 }, influence: 50 },
    { power: {}, influence: 50 },
    { power: { military: 10, political: 10, economic: 10, social: 10, influence: 0 }, influence: 100 },
  ])('"Influencia Mundial" of $power is $influence %', ({ power, influence }) => {
    expect(worldInfluence({ power })).toBe(influence);
  });

  it.each([
    { structure: { leader_id: 3 }, leader: true },
    { structure: { leader_ids: [], leader_id: 3 }, leader: false },
    { structure: { leader_ids: [9] }, leader: true },
    { structure: {}, leader: false },
  ])('a leader for $structure: $leader', ({ structure, leader }) => {
    expect(factionBadges({ structure }).leader).toBe(leader);
  });
});

describe('the chain of command', () => {
  it('draws the last stored rank on top, 40 px wider at each step; a new base is the widest', () => {
    const ranks = ['Soldado', 'Oficial', 'Comandante'];
    expect(rankPyramid(ranks).map(({ rank, width, top }) => [rank, width, top])).toEqual([
      ['Comandante', 160, true],
      ['Oficial', 200, false],
      ['Soldado', 240, false],
    ]);
    expect(rankPyramid(['Iniciado', ...ranks]).at(-1)).toMatchObject({ rank: 'Iniciado', width: 280, index: 0 });
  });
});

describe('the alliance prompt', () => {
  const factions = [
    { id: 1, name: 'Casa Arden' },
    { id: 2, name: 'Casa Bruma' },
  ];
  it.each([
    { answer: 'casa', id: 1 },
    { answer: 'BRUMA', id: 2 },
    { answer: 'Orden', id: undefined },
    { answer: '', id: undefined },
  ])('"$answer" links $id', ({ answer, id }) => {
    expect(findFactionByName(factions, answer)?.id).toBe(id);
  });
});

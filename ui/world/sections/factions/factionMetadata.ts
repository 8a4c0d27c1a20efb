// A faction of the world: its types and option lists, the metadata its sheet
// edits with the defaults it starts from (older single leader and
// headquarters fields read into the lists), and the figures its card shows.

import type { CustomAttribute } from '../../../sheets';
import type { Faction } from '../../../data/types';
import { isRecord, readObject } from '../../../data/jsonColumns';

export const FACTION_TYPES = [
  'Corporación',
  'Ejército',
  'Gremio',
  'Culto/Religión',
  'Organización Secreta',
  'Gobierno/Nación',
  'Rebelión',
  'Sindicato Criminal',
  'Nobleza',
  'Otro',
] as const;

export const NEW_FACTION_TYPE = 'Gremio';
export const FACTION_STATUSES = ['Oficial', 'Proscrito', 'Secreto', 'En el Exilio', 'Disuelto'] as const;
export const FACTION_REACH = ['Local', 'Regional', 'Continental', 'Global', 'Interplanetario', 'Universal'] as const;
export const FACTION_RESOURCES = ['Escasos', 'Limitados', 'Medios', 'Abundantes', 'Ilimitados'] as const;
export const ALLIANCE_TYPES = ['Alianza', 'Vasalaje', 'Guerra Fría', 'Conflicto', 'Tregua', 'Neutral'] as const;

export interface FactionStructure {
  leader: string;
  leader_ids: number[];
  leader_id: number | null;
  headquarters: string;
  headquarters_ids: number[];
  headquarters_id: number | null;
  reach: string;
  resources: string;
  ranks: string[];
  units: string[];
  organization_chart: string;
  territories: number[];
}

export interface FactionPower {
  influence: number;
  military: number;
  economic: number;
  political: number;
  social: number;
  [key: string]: unknown;
}

export interface Alliance {
  id: number;
  type: string;
}

export interface Milestone {
  name: string;
  year: string;
}

export interface FactionMetadata {
  colors: { primary: string; secondary: string; [key: string]: unknown };
  vitals: { status: string; recognition: string; [key: string]: unknown };
  structure: FactionStructure;
  power: FactionPower;
  perception: { alignment: number; reputation: string; [key: string]: unknown };
  lore: {
    foundation: string;
    motto: string;
    goals: string;
    secrets: string;
    milestones: Milestone[];
    [key: string]: unknown;
  };
  relations: { allies: Alliance[]; enemies: unknown[]; rivals: unknown[]; treaties: string; [key: string]: unknown };
  inventory_categories: { standard: unknown[]; elite: unknown[]; relics: unknown[]; [key: string]: unknown };
  customAttributes: CustomAttribute[];
  /** The field notes of the Notas tab. */
  notes: string;
}

export const DEFAULT_PRIMARY = '#ef4444';
export const DEFAULT_SECONDARY = '#1e1e1e';

const structureDefaults = (): FactionStructure => ({
  leader: '',
  leader_ids: [],
  leader_id: null,
  headquarters: '',
  headquarters_ids: [],
  headquarters_id: null,
  reach: 'Local',
  resources: 'Medios',
  ranks: ['Soldado', 'Oficial', 'Comandante'],
  units: ['Pelotón', 'Escuadrón'],
  organization_chart: '',
  territories: [],
});

export const factionMetadataDefaults = (): FactionMetadata => ({
  colors: { primary: DEFAULT_PRIMARY, secondary: DEFAULT_SECONDARY },
  vitals: { status: 'Oficial', recognition: 'Internacional' },
  structure: structureDefaults(),
  power: { influence: 5, military: 5, economic: 5, political: 5, social: 5 },
  perception: { alignment: 0, reputation: 'Neutral' },
  lore: { foundation: '', motto: '', goals: '', secrets: '', milestones: [] },
  relations: { allies: [], enemies: [], rivals: [], treaties: '' },
  inventory_categories: { standard: [], elite: [], relics: [] },
  customAttributes: [],
  notes: '',
});

type Stored = Record<string, unknown>;

/** A stored field counts unless it is missing, null, zero, false or an empty text (an empty list counts). */
const counts = (value: unknown) =>
  value !== undefined && value !== null && value !== 0 && value !== false && value !== '';

/** The structure field by field, with the older single leader and headquarters read into the lists. */
function mergeStructure(stored: unknown): FactionStructure {
  const defaults = structureDefaults();
  const source = isRecord(stored) ? stored : {};
  const merged = { ...defaults } as unknown as Stored;
  for (const key of Object.keys(defaults)) if (counts(source[key])) merged[key] = source[key];
  const single = (field: 'leader_id' | 'headquarters_id') => (counts(source[field]) ? [source[field]] : []);
  if (source.leader_ids === undefined) merged.leader_ids = single('leader_id');
  if (source.headquarters_ids === undefined) merged.headquarters_ids = single('headquarters_id');
  return merged as unknown as FactionStructure;
}

/**
 * The sheet's metadata from the stored object: every top-level key takes the
 * stored value (not null) whole, the structure field by field; unknown keys
 * are dropped. A motto kept only in the row's column (older rows) is taken
 * from there, so that saving does not wipe it.
 */
export function mergeFactionMetadata(
  defaults: FactionMetadata,
  stored: Stored,
  record: { motto?: string | null } = {},
): FactionMetadata {
  const merged = { ...defaults } as unknown as Stored;
  for (const key of Object.keys(defaults)) {
    if (stored[key] !== undefined && stored[key] !== null) merged[key] = stored[key];
  }
  merged.structure = mergeStructure(stored.structure);
  const storedLore = stored.lore;
  if (!isRecord(storedLore) || typeof storedLore.motto !== 'string') {
    merged.lore = { ...(merged.lore as FactionMetadata['lore']), motto: record.motto ?? '' };
  }
  return merged as unknown as FactionMetadata;
}

/** The card's reading of a faction's metadata: a text that does not parse counts as an empty object. */
export const cardMetadata = (value: unknown): Stored => readObject(value, { quiet: true });

const group = (metadata: Stored, key: string): Stored => (isRecord(metadata[key]) ? metadata[key] : {});
const score = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 5);

/** "Influencia Mundial" in %: ten times the mean of the four powers, rounded (halves up). */
export function worldInfluence(metadata: Stored): number {
  const power = group(metadata, 'power');
  const mean = (score(power.military) + score(power.political) + score(power.economic) + score(power.social)) / 4;
  return Math.round(mean) * 10;
}

/** The card's badges: a leader (leader_ids, or the older leader_id when there is no list), allies, enemies. */
export function factionBadges(metadata: Stored): { leader: boolean; allies: boolean; enemies: boolean } {
  const structure = group(metadata, 'structure');
  const relations = group(metadata, 'relations');
  const nonEmpty = (value: unknown) => Array.isArray(value) && value.length > 0;
  const leader = structure.leader_ids === undefined ? counts(structure.leader_id) : nonEmpty(structure.leader_ids);
  return { leader, allies: nonEmpty(relations.allies), enemies: nonEmpty(relations.enemies) };
}

export interface RankBar {
  rank: string;
  /** The rank's place in the stored list (base first). */
  index: number;
  width: number;
  top: boolean;
}

/** The chain of command as a pyramid: the last stored rank on top, each bar 40 px wider than the one above. */
export function rankPyramid(ranks: readonly string[]): RankBar[] {
  return ranks
    .map((rank, index) => ({ rank, index }))
    .reverse()
    .map(({ rank, index }, position) => ({ rank, index, width: 160 + 40 * position, top: position === 0 }));
}

/** The first faction, in list order, whose name holds the fragment (any case); none for an empty fragment. */
export function findFactionByName<F extends Pick<Faction, 'id' | 'name'>>(
  factions: readonly F[],
  fragment: string,
): F | undefined {
  const needle = fragment.toLowerCase();
  if (!needle) return undefined;
  return factions.find((faction) => (faction.name ?? '').toLowerCase().includes(needle));
}

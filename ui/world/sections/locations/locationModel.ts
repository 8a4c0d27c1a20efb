// A location's record as the sheet edits it: the kinds of place, the shape
// of its metadata with the values a new location starts from, and the fixed
// choices the sheet offers.

import type { CustomAttribute } from '../../../sheets';
import { mergeGroups } from '../../pattern/records';

export const LOCATION_TYPES = [
  'Universo',
  'Galaxia',
  'Sistema Solar',
  'Planeta',
  'Satélite',
  'Continente',
  'País',
  'Región',
  'Ciudad',
  'Pueblo',
  'Barrio',
  'Edificio',
  'Habitación',
  'Industrial',
  'Místico',
  'Espacio',
  'Otro',
] as const;

/** The kinds of place whose sheet asks for the laws of reality. */
export const COSMIC_TYPES: readonly string[] = ['Universo', 'Galaxia', 'Planeta'];

export const ACCESSIBILITY_LEVELS = ['Público', 'Restringido', 'Oculto', 'Privado', 'Inaccesible'] as const;

/** Stored value and shown label. */
export const WEALTH_LEVELS: ReadonlyArray<readonly [string, string]> = [
  ['', '-- No Especificado --'],
  ['pobre', 'Pobre / Subsistencia'],
  ['modesto', 'Modesto / Autosuficiente'],
  ['rico', 'Próspero / Rico'],
  ['lujoso', 'Lujoso / Exorbitante'],
];

export type ResourceAxisId = 'natural' | 'safety' | 'tech' | 'population';
export type ResourceRadar = Partial<Record<ResourceAxisId, number>>;

export interface Milestone {
  id: number;
  event: string;
  date: string;
}

export interface PointOfInterest {
  id: number;
  name: string;
  description: string;
}

export interface LocationGeography {
  climate: string;
  terrain: string;
  gravity: string;
  atmosphere: string;
  resources_radar: ResourceRadar;
  sensory?: { scent?: string; sound?: string; colors?: string; color_hex?: string };
  ecosystem?: { flora?: string; fauna?: string };
  map_x?: number;
  map_y?: number;
  [key: string]: unknown;
}

export interface LocationSociety {
  population: string;
  government: string;
  economy: string;
  culture: string;
  illegal_items: string[];
  customs?: string[];
  reality_laws: string;
  accessibility: string;
  wealth_level?: string;
  trade_focus?: string;
  resources?: string;
  culture_id?: number | null;
  faction_id?: number | null;
  [key: string]: unknown;
}

export interface LocationLore {
  history: string;
  myths: string;
  conflicts: string;
  pois: PointOfInterest[];
  milestones?: Milestone[];
  routes?: string[];
  historical_context?: string;
  [key: string]: unknown;
}

export interface LocationTechnical {
  coordinates: string;
  surface_area: string;
  orbital_period: string;
  [key: string]: unknown;
}

export interface LocationMetadata {
  geography: LocationGeography;
  society: LocationSociety;
  lore: LocationLore;
  technical: LocationTechnical;
  customAttributes: CustomAttribute[];
  /** The "Notas" tab: kept in the metadata, so it travels wherever the row does. */
  notes: string;
}

export const locationDefaults = (): LocationMetadata => ({
  geography: {
    climate: '',
    terrain: '',
    gravity: '',
    atmosphere: '',
    resources_radar: { natural: 50, safety: 50, tech: 50, population: 50 },
  },
  society: {
    population: '',
    government: '',
    economy: '',
    culture: '',
    illegal_items: [],
    reality_laws: '',
    accessibility: 'Público',
  },
  lore: { history: '', myths: '', conflicts: '', pois: [] },
  technical: { coordinates: '', surface_area: '', orbital_period: '' },
  customAttributes: [],
  notes: '',
});

/**
 * The sheet's metadata from the stored object: each group starts from its
 * defaults and takes every stored key of that group; the attribute list and
 * the notes are taken when they have the right kind.
 */
export function mergeLocationMetadata(defaults: LocationMetadata, stored: Record<string, unknown>): LocationMetadata {
  const merged = mergeGroups(defaults, stored);
  if (!Array.isArray(merged.customAttributes)) merged.customAttributes = [];
  if (typeof merged.notes !== 'string') merged.notes = '';
  return merged;
}

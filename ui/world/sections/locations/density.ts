// How complete a location is: the list's score of a stored row, the sheet's
// "Densidad de Mundo" meter of the record being edited, and the bands of the
// resource radar.

import type { Location } from '../../../data/types';
import { isRecord, readObject } from '../../../data/jsonColumns';
import type { LocationMetadata, ResourceAxisId } from './locationModel';

type Stored = Record<string, unknown>;

const group = (metadata: Stored, key: string): Stored => {
  const value = metadata[key];
  return isRecord(value) ? value : {};
};

/** A check passes when the value is there and is not the empty text; a list must hold something. */
export function isFilled(value: unknown): boolean {
  if (value === undefined || value === null || value === '') return false;
  if (Array.isArray(value)) return value.length > 0;
  return true;
}

const percent = (checks: readonly unknown[]) => Math.round((checks.filter(isFilled).length / checks.length) * 100);

/** The list's score of a stored location, in whole percent (0, 17, 33, 50, 67, 83 or 100). */
export function computeLocationDensity(location: Pick<Location, 'name' | 'type' | 'metadata'>): number {
  const metadata = readObject<Stored>(location.metadata);
  const geography = group(metadata, 'geography');
  return percent([
    location.name,
    location.type,
    geography.climate,
    geography.terrain,
    group(geography, 'sensory').colors,
    group(metadata, 'society').government,
  ]);
}

export type DensityTone = 'green' | 'amber' | 'red';

/** The colour of a score's chip: green above 80, amber above 40, red otherwise. */
export const densityTone = (score: number): DensityTone => (score > 80 ? 'green' : score > 40 ? 'amber' : 'red');

/** "Detalle Global": the rounded mean of the scores (0 for no location). */
export function globalDetail(locations: readonly Pick<Location, 'name' | 'type' | 'metadata'>[]): number {
  if (locations.length === 0) return 0;
  const total = locations.reduce((sum, location) => sum + computeLocationDensity(location), 0);
  return Math.round(total / locations.length);
}

/**
 * The sheet's meter over the record being edited. The economy counts when
 * anything of the "Economía & Comercio" card is filled (or the older economy
 * text); a milestones list adds a check of its own.
 */
export function worldDensity(record: { name?: unknown; type?: unknown }, metadata: LocationMetadata): number {
  const { geography, society, lore } = metadata;
  const economy = [society.economy, society.wealth_level, society.trade_focus, society.resources].find(isFilled);
  const checks: unknown[] = [
    record.name,
    record.type,
    geography.climate,
    geography.terrain,
    geography.sensory?.scent,
    geography.sensory?.colors,
    society.government,
    economy,
  ];
  if (Array.isArray(lore.milestones)) checks.push(lore.milestones);
  return percent(checks);
}

export interface ResourceAxis {
  id: ResourceAxisId;
  label: string;
  descriptions: readonly [string, string, string, string, string];
}

export const RESOURCE_AXES: readonly ResourceAxis[] = [
  {
    id: 'natural',
    label: 'Recursos Naturales',
    descriptions: ['Esterilidad absoluta', 'Recursos escasos', 'Equilibrio natural', 'Abundancia', 'Paraíso virgen'],
  },
  {
    id: 'safety',
    label: 'Seguridad / Paz',
    descriptions: ['Zona de guerra', 'Inestabilidad', 'Vigilancia moderada', 'Paz civil', 'Utopía absoluta'],
  },
  {
    id: 'tech',
    label: 'Desarrollo Tecnológico',
    descriptions: ['Prehistórico', 'Nivel industrial', 'Era espacial', 'Alta tecnología', 'Singularidad'],
  },
  {
    id: 'population',
    label: 'Densidad de Población',
    descriptions: ['Inhabitado', 'Asentamientos rurales', 'Densidad media', 'Metrópolis', 'Superpoblado'],
  },
];

/** Each preset replaces the whole radar. */
export const RESOURCE_PRESETS: ReadonlyArray<{ label: string; radar: Record<ResourceAxisId, number> }> = [
  { label: 'Utopía', radar: { natural: 90, safety: 100, tech: 80, population: 40 } },
  { label: 'Páramo', radar: { natural: 10, safety: 10, tech: 5, population: 5 } },
  { label: 'Metrópolis', radar: { natural: 20, safety: 60, tech: 90, population: 100 } },
  { label: 'Ciberpunk', radar: { natural: 5, safety: 20, tech: 100, population: 95 } },
  { label: 'Místico', radar: { natural: 100, safety: 80, tech: 0, population: 10 } },
  { label: 'Militar', radar: { natural: 40, safety: 95, tech: 85, population: 60 } },
];

/** The band of a radar value (0–20, 21–41, 42–62, 63–83, 84–100). */
export const radarBand = (value: number): number => Math.min(4, Math.max(0, Math.floor(value / 21)));

/** A radar value as shown: a missing or unreadable value counts as 0. */
export const radarValue = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

// The structured details of a character, kept as JSON text in the row's
// metadata column, with the defaults a sheet starts from.

import type { Character } from '../../data/types';
import type { CustomAttribute } from '../../sheets';

export interface CharacterTrait {
  id: string;
  /** The pole at the left of the scale. */
  name: string;
  /** The opposite pole, at the right. */
  secondaryName?: string;
  /** -3 to 3. */
  value: number;
  type: 'scale';
}

export interface GalleryImage {
  id: string;
  url: string;
  title: string;
  description: string;
}

export interface LoadoutEntry {
  id: string;
  label: string;
  icon: string;
  itemId: number | null;
}

export interface CharacterVisuals {
  colors: string[];
  color_key?: string;
  [key: string]: unknown;
}

export interface CharacterVitals {
  age?: string;
  height?: string;
  origin?: string;
  archetype?: string;
  nicknames?: string;
  rank?: string;
  complexity?: number;
  faction_ids?: number[];
  /** Older single-faction link: read to build faction_ids, never written. */
  faction_id?: number;
  location_id?: number | null;
  culture_id?: number | null;
  magic_id?: number | null;
  [key: string]: unknown;
}

export interface CharacterPhysical {
  hair?: string;
  eyes?: string;
  skin?: string;
  build?: string;
  /** A list once edited; older records hold one comma-separated text. */
  accessories?: string[] | string;
  impression?: string;
  [key: string]: unknown;
}

export interface CharacterPsychology {
  fears?: string;
  desires?: string;
  motivation?: string;
  alignment?: string;
  stability?: number;
  arquetype?: string;
  virtue?: string;
  flaw?: string;
  [key: string]: unknown;
}

export interface CharacterNarrative {
  arc?: string;
  quote?: string;
  incitingIncident?: string;
  gravity?: number;
  [key: string]: unknown;
}

export interface CharacterMetadata {
  tags: string[];
  traits: CharacterTrait[];
  visuals: CharacterVisuals;
  vitals: CharacterVitals;
  physical: CharacterPhysical;
  psychology: CharacterPsychology;
  narrative: CharacterNarrative;
  gallery?: GalleryImage[];
  relationships: unknown[];
  customAttributes?: CustomAttribute[];
  loadout?: LoadoutEntry[];
  parent_id?: number;
  [key: string]: unknown;
}

/**
 * The record a sheet edits: a stored row, or a new one without id and possibly
 * without a novel. Callers may pass further fields (a joined novel title); they
 * are handed back with the save.
 */
export type CharacterRecord = Omit<Partial<Character>, 'novel_id'> & { novel_id?: number | null; novel_title?: string };

export const CHARACTER_ROLES = ['Protagonista', 'Antagonista', 'Secundario', 'Villano'] as const;

export const DEFAULT_TRAITS: readonly CharacterTrait[] = [
  { id: 't1', name: 'Introvertido', secondaryName: 'Extrovertido', value: -1, type: 'scale' },
  { id: 't2', name: 'Caótico', secondaryName: 'Legal', value: 1, type: 'scale' },
  { id: 't3', name: 'Cauto', secondaryName: 'Temerario', value: 0, type: 'scale' },
  { id: 't4', name: 'Honesto', secondaryName: 'Engañoso', value: 2, type: 'scale' },
];

export const DEFAULT_TAGS: readonly string[] = ['Cínico', 'Huérfano', 'Ex-Militar', 'Técnico'];

export const DEFAULT_COLORS: readonly string[] = ['#2d3748', '#4a5568', '#718096'];

export const LEGACY_TRAIT_WORDS: Readonly<Record<string, string>> = {
  Introverted: 'Introvertido',
  Extroverted: 'Extrovertido',
  Chaotic: 'Caótico',
  Lawful: 'Legal',
  Cautious: 'Cauto',
  Reckless: 'Temerario',
  Honest: 'Honesto',
  Deceptive: 'Engañoso',
};

export const LEGACY_TAG_WORDS: Readonly<Record<string, string>> = {
  Cynical: 'Cínico',
  Orphan: 'Huérfano',
  'Ex-Military': 'Ex-Militar',
  Technician: 'Técnico',
};

export const DEFAULT_LOADOUT: readonly LoadoutEntry[] = [
  { id: 'slot1', label: 'Primario', icon: 'Sword', itemId: null },
  { id: 'slot2', label: 'Secundario', icon: 'Shield', itemId: null },
  { id: 'slot3', label: 'Accesorio', icon: 'Gem', itemId: null },
  { id: 'slot4', label: 'Reliquia', icon: 'Sparkles', itemId: null },
];

export const NARRATIVE_ARCS = [
  { id: 'Crecimiento', label: 'Ascenso' },
  { id: 'Caída', label: 'Ocaso' },
  { id: 'Estático', label: 'Eje' },
  { id: 'Redención', label: 'Renacer' },
  { id: 'Corrupción', label: 'Abismo' },
] as const;

/** A 3 by 3 grid, row by row. */
export const MORAL_ALIGNMENTS = [
  'Legal',
  'Social',
  'Caótico',
  'Bueno',
  'Neutral',
  'Malvado',
  'Puro',
  'Gris',
  'Oscuro',
] as const;

export const DEFAULT_PHYSICAL: Readonly<CharacterPhysical> = {
  hair: '',
  eyes: '',
  skin: '',
  build: '',
  accessories: '',
  impression: '',
};

export const DEFAULT_PSYCHOLOGY: Readonly<CharacterPsychology> = {
  fears: '',
  desires: '',
  motivation: '',
  alignment: 'Neutral',
  stability: 50,
  arquetype: '',
  virtue: '',
  flaw: '',
};

export const DEFAULT_NARRATIVE: Readonly<CharacterNarrative> = {
  arc: 'Crecimiento',
  quote: '',
  incitingIncident: '',
  gravity: 50,
};

/** A comma-separated accessories text read as its trimmed, non-empty items; a list stays as it is. */
export function accessoryList(value: CharacterPhysical['accessories']): string[] {
  if (Array.isArray(value)) return value;
  if (typeof value !== 'string') return [];
  return value
    .split(',')
    .map((item) => item.trim())
    .filter((item) => item !== '');
}

// A magic system's record: its types, the frequency options, its metadata with
// the defaults a sheet starts from, the power tiers and what its card shows.

import type { MagicSystem } from '../../../data/types';
import { cardMetadata, group, idsOf, textOf } from '../../pattern/cardReadings';

export const MAGIC_TYPES = [
  'Magia Dura',
  'Magia Blanda',
  'Sistema Híbrido',
  'Tecromancia',
  'Alquimia',
  'Poder Psíquico',
  'Divino',
  'Otro',
] as const;

/** The type a new system is stored with (not one of the listed choices). */
export const NEW_MAGIC_TYPE = 'Hard Magic';

export const MAGIC_FREQUENCIES = ['Universal', 'Común', 'Poco común', 'Raro', 'Legendario', 'Único'] as const;

export interface MagicSpell {
  id: number;
  name: string;
  effect: string;
}

export interface PowerTier {
  level: number;
  name: string;
  abilities: string;
}

export interface MagicSystemMetadata {
  fundamentals: { source: string; cost: string; learning_method: string; rarity: string };
  rules: { limitations: string; price_of_failure: string; laws: string; forbidden_arts: string };
  spells: MagicSpell[];
  power_tiers: PowerTier[];
  lore: { discovery: string; famous_users: string; cultural_impact: string; practiced_by?: number[] };
  /** The author's own notes on the system. */
  notes: string;
}

export const magicDefaults = (): MagicSystemMetadata => ({
  fundamentals: { source: '', cost: '', learning_method: '', rarity: 'Poco común' },
  rules: { limitations: '', price_of_failure: '', laws: '', forbidden_arts: '' },
  spells: [],
  power_tiers: [{ level: 1, name: 'Iniciado', abilities: '' }],
  lore: { discovery: '', famous_users: '', cultural_impact: '' },
  notes: '',
});

/** A new tier goes last with the level one above the number of tiers; levels are never renumbered. */
export const addTier = (tiers: readonly PowerTier[]): PowerTier[] => [
  ...tiers,
  { level: tiers.length + 1, name: 'Nuevo Rango', abilities: '' },
];

export const newSpell = (now = Date.now()): MagicSpell => ({ id: now, name: 'Nuevo Hechizo', effect: '' });

export type Tone = 'amber' | 'purple' | 'pink';

/** The frequency chip's colour. */
export function rarityTone(rarity: string): Tone {
  if (rarity === 'Legendario' || rarity === 'Único') return 'amber';
  return rarity === 'Raro' ? 'purple' : 'pink';
}

/** What a magic system's card shows. */
export function magicCardFacts(system: Pick<MagicSystem, 'description' | 'metadata'>) {
  const metadata = cardMetadata(system.metadata);
  const fundamentals = group(metadata, 'fundamentals');
  const rules = group(metadata, 'rules');
  const rarity = textOf(fundamentals.rarity) || 'Común';
  return {
    rarity,
    tone: rarityTone(rarity),
    source: textOf(fundamentals.source) || 'Origen Desconocido',
    description: system.description || 'Las leyes de la metafísica aún no han sido redactadas para este sistema...',
    cost: `"${textOf(fundamentals.cost) || 'Sin coste aparente'}"`,
    spells: Array.isArray(metadata.spells) ? metadata.spells.length : 0,
    hasLimitations: textOf(rules.limitations) !== '',
    hasLaws: textOf(rules.laws) !== '',
  };
}

/** The cultures a system names as its practitioners. */
export const practicedBy = (metadata: MagicSystemMetadata): number[] => idsOf(metadata.lore.practiced_by);

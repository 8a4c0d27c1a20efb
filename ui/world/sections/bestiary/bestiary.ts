// A bestiary entry's record: its types and option lists, its metadata with the
// defaults a sheet starts from, the danger a card shows, the threat block's
// colours, the behaviour chips and the analysis prompt.

import type { BestiaryEntry } from '../../../data/types';
import { cardMetadata, group, textOf } from '../../pattern/cardReadings';
import { toggled } from '../../../shared/lists';

export const SPECIES_TYPES = [
  'Fiera / Animal',
  'Planta / Flora',
  'Monstruo / Bestia',
  'Legendario',
  'Parásito',
  'Forma de Vida Etérea',
  'Otro',
] as const;

/** The type a new entry is stored with (not one of the listed choices). */
export const NEW_SPECIES_TYPE = 'Criatura';

export const SOCIAL_STRUCTURES = [
  'Solitario',
  'Pareja',
  'Manada / Grupo',
  'Colonia / Enjambre',
  'Estructura Compleja',
] as const;

export const BEHAVIOURS = ['Salvaje', 'Hostil', 'Entrenable', 'Doméstico', 'Simbionte'] as const;

export interface BestiaryEntryMetadata {
  biology: { size: string; lifespan: string; reproduction: string; physical_traits: string; social_structure: string };
  ecology: {
    habitat: string;
    diet: string;
    role: string;
    predators: string;
    /** Older records hold one word as a text. */
    domestication: string[] | string;
    locations: number[];
    habitat_notes?: string;
  };
  /** danger_level is kept as stored (older records) and never set by the sheet. */
  abilities: { powers: string; weaknesses: string; danger_level?: string; threat_score: number };
  lore: { origin: string; products: string; sightings: string };
  /** The author's field notes. */
  notes: string;
}

export const bestiaryDefaults = (): BestiaryEntryMetadata => ({
  biology: { size: '', lifespan: '', reproduction: '', physical_traits: '', social_structure: 'Solitario' },
  ecology: { habitat: '', diet: '', role: '', predators: '', domestication: ['Salvaje'], locations: [] },
  abilities: { powers: '', weaknesses: '', threat_score: 1 },
  lore: { origin: '', products: '', sightings: '' },
  notes: '',
});

/** The threat score of the abilities, 1 when it is missing. */
export const threatScore = (abilities: Record<string, unknown>): number =>
  typeof abilities.threat_score === 'number' ? abilities.threat_score : 1;

/**
 * The danger word of a threat score, on the bounds of the threat block's
 * colours: green up to 29, amber 30 to 59 (split at 45), red 60 to 84, bright
 * red from 85.
 */
export function dangerWordOfScore(score: number): string {
  if (score >= 85) return 'Letal';
  if (score >= 60) return 'Extremo';
  if (score >= 45) return 'Alto';
  if (score >= 30) return 'Medio';
  return 'Bajo';
}

const DANGER_NUMBERS: Record<string, number> = { Letal: 10, Extremo: 9, Alto: 7, Medio: 4 };

export type DangerTone = 'red' | 'yellow' | 'emerald';

/** The danger a card shows: a stored danger word decides, else the threat score's word. */
export function cardDanger(abilities: Record<string, unknown>) {
  const stored = textOf(abilities.danger_level);
  const word = stored || dangerWordOfScore(threatScore(abilities));
  const level = DANGER_NUMBERS[word] ?? 2;
  const tone: DangerTone = level > 7 ? 'red' : level > 3 ? 'yellow' : 'emerald';
  return { word, level, tone, deadly: level > 7 };
}

/** The card's icon without a picture: a leaf when the type names a plant (as written), else an insect. */
export const isPlant = (speciesType: string | null | undefined): boolean =>
  !!speciesType && (speciesType.includes('Planta') || speciesType.includes('Flora'));

/** What a bestiary entry's card shows. */
export function bestiaryCardFacts(entry: Pick<BestiaryEntry, 'description' | 'habitat' | 'metadata' | 'species_type'>) {
  const metadata = cardMetadata(entry.metadata);
  const ecology = group(metadata, 'ecology');
  return {
    danger: cardDanger(group(metadata, 'abilities')),
    habitat: entry.habitat || textOf(ecology.habitat_notes) || 'Hábitat Desconocido',
    description: entry.description || 'Los archivos de exploración aún no contienen datos sobre este espécimen...',
    lifespan: textOf(group(metadata, 'biology').lifespan) || 'Desconocida',
    plant: isPlant(entry.species_type),
  };
}

/** The threat block's look for a score: tint, number colour, glow and the pulsing skull. */
export function threatLook(score: number) {
  const band = score < 30 ? 0 : score < 60 ? 1 : score < 85 ? 2 : 3;
  return {
    tint: ['#10b981', '#f59e0b', '#ef4444', '#ff0000'][band],
    text: ['#34d399', '#fbbf24', '#f87171', '#ff0000'][band],
    glow: score > 85 ? '0 0 10px red' : undefined,
    pulsing: score > 80,
  };
}

/** The behaviour words of a stored value: a list, one word as a text, or none. */
export function behaviours(value: unknown): string[] {
  if (Array.isArray(value)) return value.filter((word): word is string => typeof word === 'string');
  return typeof value === 'string' && value !== '' ? [value] : [];
}

export const behaviourOn = (value: unknown, word: string): boolean => behaviours(value).includes(word);

/** A chip's click: the value becomes a list, then the word leaves it or joins it. */
export function toggleBehaviour(value: unknown, word: string): string[] {
  return toggled(behaviours(value), word);
}

const PAD = ' '.repeat(12);

/** The analysis prompt of an entry, with the record embedded as indented JSON. */
export function bestiaryPrompt(record: {
  name: unknown;
  type: unknown;
  description: unknown;
  biology: unknown;
  ecology: unknown;
  abilities: unknown;
}): string {
  const lines = [
    '',
    'DATOS DE LA CRIATURA:',
    JSON.stringify(record, null, 2),
    '',
    'Tus tareas:',
    '1. Evaluar la coherencia biológica/ecológica (dentro de un contexto fantástico).',
    '2. Identificar riesgos de diseño (ej. demasiado poderoso, sin debilidades, etc.).',
    '3. Sugerir 3 adaptaciones evolutivas o comportamientos interesantes.',
    '',
    'Responde ÚNICAMENTE en este formato JSON:',
    '{',
    '  "feedback": "Resumen general de tu impresión...",',
    '  "risks": ["Riesgo 1", "Riesgo 2"],',
    '  "suggestions": ["Sugerencia 1", "Sugerencia 2"]',
    '}',
  ];
  return [
    'Eres un xenobiólogo y experto en diseño de criaturas fantásticas. Analiza esta especie:',
    ...lines.map((line) => PAD + line),
  ].join('\n');
}

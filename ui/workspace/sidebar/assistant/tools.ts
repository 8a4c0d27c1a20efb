// The sidebar's assistant tools, in display order, and the prompt each sends:
// the catalogue text, followed for three tools by context from the chapter.

import { AI_PROMPTS, type AiPromptKey } from '../../../assistant';
import type { Character } from '../../../data/types';
import { readObject } from '../../../data/jsonColumns';

export type AiToolId =
  'spellcheck' | 'lore' | 'next' | 'twist' | 'staging' | 'pacing' | 'style' | 'reps' | 'struct' | 'verbs';

export interface AiToolSpec {
  id: AiToolId;
  label: string;
  promptKey: AiPromptKey;
}

export const AI_TOOLS: readonly AiToolSpec[] = [
  { id: 'spellcheck', label: 'Corrección Ortográfica', promptKey: 'FULL_SPELLCHECK' },
  { id: 'lore', label: 'Consistencia de Mundo', promptKey: 'LORE_CHECK' },
  { id: 'next', label: 'Asistente: ¿Qué sigue?', promptKey: 'WHAT_NEXT' },
  { id: 'twist', label: 'Giro Inesperado', promptKey: 'PLOT_TWIST' },
  { id: 'staging', label: 'Puesta en Escena', promptKey: 'SCENE_STAGING' },
  { id: 'pacing', label: 'Análisis de Ritmo', promptKey: 'PACING_ANALYSIS' },
  { id: 'style', label: 'Voz Narrativa', promptKey: 'STYLE_AND_VOICE' },
  { id: 'reps', label: 'Repeticiones', promptKey: 'REPETITIONS' },
  { id: 'struct', label: 'Diversidad de Oraciones', promptKey: 'SENTENCE_STRUCTURE' },
  { id: 'verbs', label: 'Adverbios/Verbos', promptKey: 'ADVERBS_AND_WEAK_VERBS' },
];

/** What the prompts take from the chapter. */
export interface ToolContext {
  /** The cast members present in the chapter, in cast order. */
  present: readonly Character[];
  objective: string | null | undefined;
  lexiconWords: readonly string[];
}

/** The cast members whose id is in the chapter's cast list, in cast order. */
export function presentCharacters(cast: readonly Character[], ids: readonly number[]): Character[] {
  const wanted = new Set(ids);
  return cast.filter((character) => wanted.has(character.id));
}

interface Vitals {
  nicknames?: unknown;
  rank?: unknown;
}

/** A character's metadata object as read, and the nickname and rank it sets (empty when not set). */
function readCharacter(character: Character) {
  const metadata = readObject<Record<string, unknown>>(character.metadata);
  const vitals = readObject<Vitals>(metadata.vitals);
  const textOf = (value: unknown) => (typeof value === 'string' ? value : '');
  return { metadata, nicknames: textOf(vitals.nicknames), rank: textOf(vitals.rank) };
}

function loreBlock(character: Character): string {
  const { metadata, nicknames, rank } = readCharacter(character);
  const heading =
    `PERSONAJE: ${character.name}` + (nicknames ? ` (Apodos: ${nicknames})` : '') + (rank ? ` [RANGO: ${rank}]` : '');
  return [heading, `BIO: ${character.biography ?? ''}`, `NOTAS: ${JSON.stringify(metadata)}`].join('\n');
}

function inScene(character: Character): string {
  const { nicknames, rank } = readCharacter(character);
  return (rank ? `${rank} ` : '') + character.name + (nicknames ? ` (${nicknames})` : '');
}

export function toolPrompt(id: AiToolId, context: ToolContext): string {
  const tool = AI_TOOLS.find((candidate) => candidate.id === id);
  if (!tool) throw new Error(`no assistant tool ${id}`);
  const base = AI_PROMPTS[tool.promptKey];
  switch (id) {
    case 'lore':
      return `${base}\n\nINFORMACIÓN DE CONTEXTO (LORE):\n${context.present.map(loreBlock).join('\n\n---\n\n')}`;
    case 'next':
      return [
        `${base}\n`,
        `OBJETIVO DE LA ESCENA: ${context.objective || 'Sin objetivo definido'}`,
        `PERSONAJES EN ESCENA: ${context.present.map(inScene).join(', ')}`,
      ].join('\n');
    case 'spellcheck':
      return `${base}\n\nPALABRAS DEL LEXICÓN (IGNORAR COMO ERRORES): ${context.lexiconWords.join(', ')}`;
    default:
      return base;
  }
}

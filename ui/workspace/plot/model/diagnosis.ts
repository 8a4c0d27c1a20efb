// The plot diagnosis: the novel's chapters and relations as a compact map,
// inside the prompt the writing assistant gets.

import type { BoardChapter, BoardRelation } from './types';

export interface PlotMap {
  chapters: Array<{ id: number; title: string | null; summary: string | null; characters: readonly number[] }>;
  connections: Array<{ from: string; to: string; label: string | null | undefined }>;
}

export function plotMap(chapters: readonly BoardChapter[], relations: readonly BoardRelation[]): PlotMap {
  return {
    chapters: chapters.map(({ id, title, summary, characters }) => ({ id, title, summary, characters })),
    connections: relations.map(({ source, target, label }) => ({ from: source, to: target, label })),
  };
}

const INDENT = ' '.repeat(12);

export function diagnosisPrompt(map: PlotMap): string {
  return [
    'Actúa como un analista literario experto. Analiza el siguiente mapa de trama:',
    INDENT + JSON.stringify(map),
    INDENT,
    INDENT + 'Busca agujeros de guion, inconsistencias en personajes o tramas que mueren sin resolución. ',
    INDENT + 'Responde brevemente con 3 puntos clave (Usa emojis).',
  ].join('\n');
}

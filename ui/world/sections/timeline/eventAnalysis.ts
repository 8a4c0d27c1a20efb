// The analysis prompt of an event, worded as the timeline asks for it.

import type { SectionRecord, SheetDraft } from '../../pattern/types';
import type { TimelineEvent } from '../../../data/types';
import type { TimelineEventMetadata } from './timeline';

const INDENT = ' '.repeat(12);

/** What is sent about the event; keys without a value are left out. */
export function eventAnalysisData(record: SectionRecord<TimelineEvent>, metadata: TimelineEventMetadata) {
  const value = <T>(field: T | null | undefined) => (field === null ? undefined : field);
  return {
    title: value(record.title),
    date: value(record.event_date),
    type: value(record.type),
    description: value(record.description),
    significance: value(metadata.significance),
    consequences: value(metadata.consequences),
    participants: value(metadata.participants),
    locations: value(metadata.locations),
  };
}

export function eventAnalysisPrompt({ record, metadata }: SheetDraft<TimelineEvent, TimelineEventMetadata>): string {
  const lines = [
    '',
    'DATOS DEL EVENTO:',
    JSON.stringify(eventAnalysisData(record, metadata), null, 2),
    '',
    'Tus tareas:',
    '1. Evaluar el impacto narrativo (causa y efecto).',
    '2. Identificar posibles agujeros de guion (inconsistencias cronológicas o lógicas).',
    '3. Sugerir 3 consecuencias inesperadas (efecto mariposa).',
    '',
    'Responde ÚNICAMENTE en este formato JSON:',
    '{',
    '  "feedback": "Análisis general del evento...",',
    '  "risks": ["Posible agujero de guion 1", "Inconsistencia 2"],',
    '  "suggestions": ["Consecuencia inesperada 1", "Consecuencia 2"]',
    '}',
  ];
  return ['Analiza este evento histórico para una novela.', ...lines.map((line) => INDENT + line)].join('\n');
}

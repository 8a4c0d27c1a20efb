// The timeline's place in the section pattern: its table and columns, its
// order, texts, metadata and the centred event dialog.

import { History, Hourglass, ScrollText } from 'lucide-react';
import { TIMELINE_EVENTS_ROWS } from '../../../data/tables/timelineEvents';
import type { TimelineEvent } from '../../../data/types';
import { mergeTopLevel } from '../../pattern/records';
import type { SectionDefinition } from '../../pattern/types';
import { eventAnalysisData, eventAnalysisPrompt } from './eventAnalysis';
import { EventFields } from './EventFields';
import { arrangeEvents, eventMetadataDefaults, type TimelineEventMetadata } from './timeline';
import { TimelineEntry } from './TimelineEntry';

export const TIMELINE_COLOR = '#a855f7';

export const TIMELINE_SECTION: SectionDefinition<TimelineEvent, TimelineEventMetadata> = {
  rows: TIMELINE_EVENTS_ROWS,
  columns: {
    title: '',
    event_date: '',
    type: 'Evento Histórico',
    description: '',
    image: '',
    metadata: '{}',
    secondary_novels: '[]',
  },
  order: 'created_at',
  arrange: arrangeEvents,
  nameField: 'title',
  searchFields: ['title'],
  newRecord: (novelId) => ({ novel_id: novelId }),
  texts: {
    saved: 'Evento histórico guardado correctamente',
    saveFailed: 'Error al guardar el evento',
    nameMissing: 'El evento debe tener un título.',
    deleted: 'Hito histórico eliminado correctamente',
    deleteTitle: 'Eliminar Hito Histórico',
    deleteBefore: '¿Estás seguro de que deseas eliminar ',
    deleteAfter: '? El pasado será olvidado y esta acción no se puede deshacer.',
    nameFallback: 'este hito',
    loadLog: 'Failed to load timeline',
    saveLog: 'Error saving event',
    parseLog: 'Error parsing timeline metadata',
  },
  metadata: { defaults: eventMetadataDefaults, merge: mergeTopLevel },
  list: {
    title: 'Cronología e Historia',
    subtitle: 'Escribe la epopeya de tu mundo en el tejido del tiempo.',
    newButton: ' Registrar Hito',
    searchPlaceholder: 'Buscar evento...',
    emptyText: 'El tiempo aún no ha sido escrito. Registra el primer gran evento.',
    emptyIcon: History,
    accent: TIMELINE_COLOR,
    Card: ({ record, index, onEdit, onDelete }) => (
      <TimelineEntry event={record} index={index} onEdit={onEdit} onDelete={onDelete} />
    ),
  },
  sheet: {
    frame: 'dialog',
    label: 'Registrar Hito Cronológico',
    dialogTitle: 'Registrar Hito Cronológico',
    icon: Hourglass,
    color: TIMELINE_COLOR,
    projectFallback: '',
    subtitle: 'Archivo de la Eternidad',
    caption: '',
    namePlaceholder: 'Título del Evento / Era',
    saveButton: ' Escribir Historia',
    tabs: [{ id: 'event', label: 'Evento', icon: ScrollText, render: (context) => <EventFields context={context} /> }],
    analysis: {
      promptHead: () => 'Analiza este evento histórico para una novela.',
      labelLine: 'DATOS DEL EVENTO:',
      record: ({ record, metadata }) => eventAnalysisData(record, metadata),
      prompt: eventAnalysisPrompt,
      successToast: 'Análisis histórico completado.',
      errorToast: 'Error al analizar el evento.',
      cardTitle: () => ' Análisis Causal',
      mainTitle: '',
      risksTitle: 'Riesgos / Inconsistencias',
      suggestionsTitle: 'Efectos Mariposa (Sugerencias)',
    },
  },
};

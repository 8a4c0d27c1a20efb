// A small section used only by the tests: a location-shaped record with one
// tab holding its description, a custom note in its metadata and the saga panel.

import { FileText, MapPin } from 'lucide-react';
import type { Location } from '../../../data/types';
import { LOCATIONS_ROWS } from '../../../data/tables/locations';
import { mergeGroups } from '../records';
import { EntryCard } from '../SectionParts';
import { SectionSagaPanel } from '../SectionSagaPanel';
import type { SectionDefinition } from '../types';

export interface PlaceMetadata {
  geography: { climate: string; terrain: string };
  note: string;
}

export const PLACES: SectionDefinition<Location, PlaceMetadata> = {
  // The locations' table, stored as the locations section stores it; texts, tabs and metadata of its own.
  rows: LOCATIONS_ROWS,
  columns: {
    name: '',
    type: 'Región',
    description: '',
    image: '',
    parent_id: null,
    metadata: '{}',
    secondary_novels: '[]',
  },
  order: 'name',
  nameField: 'name',
  searchFields: ['name'],
  newRecord: (novelId) => ({ novel_id: novelId, type: 'Región' }),
  texts: {
    saved: 'Lugar guardado',
    saveFailed: 'Error al guardar el lugar',
    nameMissing: 'El lugar debe tener un nombre.',
    deleted: 'Lugar eliminado',
    deleteTitle: 'Eliminar Lugar',
    deleteBefore: '¿Eliminar ',
    deleteAfter: '?',
    nameFallback: 'este lugar',
    loadLog: 'Failed to load places',
    saveLog: 'Error saving place',
    parseLog: 'Error parsing place metadata',
  },
  metadata: {
    defaults: () => ({ geography: { climate: '', terrain: '' }, note: '' }),
    merge: mergeGroups,
  },
  list: {
    title: 'Lugares',
    subtitle: 'Los lugares del mundo.',
    newButton: ' Nuevo Lugar',
    searchPlaceholder: 'Buscar lugar...',
    emptyText: 'No hay lugares.',
    emptyIcon: MapPin,
    accent: '#3b82f6',
    Card: ({ record, onEdit, onDelete, index }) => (
      <EntryCard label={record.name} index={index} onOpen={() => onEdit(record)} onDelete={() => onDelete(record.id)}>
        {record.image && <img alt={`Imagen de ${record.name}`} src={record.image} />}
        <h3 className="p-6 text-white">{record.name}</h3>
      </EntryCard>
    ),
  },
  sheet: {
    label: 'Ficha de lugar',
    icon: MapPin,
    color: '#3b82f6',
    projectFallback: 'SIN ASIGNAR',
    subtitle: 'Lugares',
    caption: 'Expediente',
    namePlaceholder: 'Nombre del Lugar',
    saveButton: ' Guardar Lugar',
    tabs: [
      {
        id: 'overview',
        label: 'Resumen',
        icon: FileText,
        render: (context) => (
          <>
            <textarea
              aria-label="Descripción"
              value={context.record.description ?? ''}
              onChange={(event) => context.setRecord({ description: event.target.value })}
            />
            <input
              aria-label="Clima"
              value={context.metadata.geography.climate}
              onChange={(event) =>
                context.setMetadata((metadata) => ({
                  ...metadata,
                  geography: { ...metadata.geography, climate: event.target.value },
                }))
              }
            />
            <SectionSagaPanel context={context} title="Participación en Saga" />
          </>
        ),
      },
    ],
  },
};

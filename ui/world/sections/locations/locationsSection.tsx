// The locations' place in the section pattern: their table and columns,
// texts, metadata, card, figures and the six tabs of the location sheet.

import { Globe, Info, MapPin, Mountain, ScrollText, Users } from 'lucide-react';
import { AI_PROMPTS } from '../../../assistant';
import { LOCATIONS_ROWS } from '../../../data/tables/locations';
import type { Location } from '../../../data/types';
import type { SectionDefinition } from '../../pattern/types';
import { LocationCard, LocationStats } from './LocationCard';
import { locationDefaults, mergeLocationMetadata, type LocationMetadata } from './locationModel';
import { factionColor, rulingFaction } from './rulingFaction';
import { GeographyTab } from './tabs/GeographyTab';
import { LoreTab } from './tabs/LoreTab';
import { LOCATION_ATTRIBUTES_TAB, LOCATION_NOTES_TAB } from './tabs/NotesTabs';
import { OverviewTab } from './tabs/OverviewTab';
import { SocietyTab } from './tabs/SocietyTab';

export const LOCATIONS_SECTION: SectionDefinition<Location, LocationMetadata> = {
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
    saved: 'Ubicación guardada correctamente',
    saveFailed: 'Error al guardar la ubicación',
    nameMissing: 'La ubicación debe tener un nombre.',
    deleted: 'Ubicación eliminada correctamente',
    deleteTitle: 'Eliminar Ubicación',
    deleteBefore: '¿Estás seguro de que quieres eliminar ',
    deleteAfter: '?',
    nameFallback: 'esta ubicación',
    loadLog: 'Failed to load locations',
    saveLog: 'Error saving location',
    parseLog: 'Error parsing location metadata',
  },
  metadata: { defaults: locationDefaults, merge: mergeLocationMetadata },
  list: {
    title: 'Mundo & Ubicaciones',
    subtitle: 'Geografía, lugares y escenarios de tu historia.',
    newButton: ' Nueva Ubicación',
    searchPlaceholder: 'Buscar reino, sector, ciudad...',
    emptyText: 'No hay ubicaciones registradas aún.',
    emptyIcon: Globe,
    accent: '#3b82f6',
    Card: LocationCard,
    Stats: LocationStats,
  },
  sheet: {
    label: 'Ficha de ubicación',
    icon: MapPin,
    color: ({ metadata }, props) => factionColor(rulingFaction(props.allFactions, metadata.society.faction_id)),
    projectFallback: 'SIN ASIGNAR',
    subtitle: 'Geo-Constructor 3.0',
    caption: 'Expediente Polar',
    namePlaceholder: 'Nombre del Lugar',
    saveButton: ' Sincronizar Atlas',
    facts: ({ record, metadata, color }) => (
      <>
        <span className="font-bold tracking-wider uppercase" style={{ color }}>
          {record.type || 'Desconocido'}
        </span>
        <span>Coordenadas: {metadata.technical.coordinates || 'No asignadas'}</span>
      </>
    ),
    tabs: [
      { id: 'overview', label: 'Resumen', icon: Info, render: (context) => <OverviewTab context={context} /> },
      { id: 'geography', label: 'Geografía', icon: Mountain, render: (context) => <GeographyTab context={context} /> },
      { id: 'society', label: 'Sociedad', icon: Users, render: (context) => <SocietyTab context={context} /> },
      {
        id: 'lore',
        label: 'Historia y Trasfondo',
        icon: ScrollText,
        render: (context) => <LoreTab context={context} />,
      },
      LOCATION_ATTRIBUTES_TAB,
      LOCATION_NOTES_TAB,
    ],
    picture: { title: 'Mapeo Visual', aspect: 16 / 9, accent: 'blue', store: 'data-url' },
    analysis: {
      promptHead: () => AI_PROMPTS.LOCATION_ANALYSIS,
      labelLine: 'DATOS DEL LUGAR:',
      record: ({ record, metadata }) => ({
        name: record.name,
        type: record.type,
        description: record.description,
        metadata,
      }),
      successToast: 'Análisis geográfico completado.',
      errorToast: 'Error al analizar el lugar.',
      cardTitle: () => 'Diagnóstico Geográfico de IA',
      mainTitle: '',
      risksTitle: 'Inmersión Sensorial Sugerida',
      suggestionsTitle: 'Conflictos y Oportunidades',
    },
  },
};

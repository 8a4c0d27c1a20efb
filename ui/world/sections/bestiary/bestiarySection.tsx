// The bestiary's place in the section pattern: table, columns, texts,
// metadata, card, sheet, picture and its own analysis prompt.

import { Bug } from 'lucide-react';
import { BESTIARY_FLORA_ROWS } from '../../../data/tables/bestiaryFlora';
import type { BestiaryEntry } from '../../../data/types';
import { saveCharacterImage } from '../../../shared/images/pictureStore';
import { typeSelector } from '../../pattern/definitionParts';
import type { SectionDefinition, SheetDraft } from '../../pattern';
import { Counter } from '../../../sheets';
import {
  bestiaryDefaults,
  bestiaryPrompt,
  NEW_SPECIES_TYPE,
  SPECIES_TYPES,
  type BestiaryEntryMetadata,
} from './bestiary';
import { BestiaryCard } from './BestiaryCard';
import { BESTIARY_TABS } from './bestiaryTabs';

export const BESTIARY_COLOR = '#10b981';

/** The record sent for analysis: lore and the saga links stay out. */
export const bestiaryAnalysisRecord = ({ record, metadata }: SheetDraft<BestiaryEntry, BestiaryEntryMetadata>) => ({
  name: record.name,
  type: record.species_type,
  description: record.description,
  biology: metadata.biology,
  ecology: metadata.ecology,
  abilities: metadata.abilities,
});

export const BESTIARY_SECTION: SectionDefinition<BestiaryEntry, BestiaryEntryMetadata> = {
  rows: BESTIARY_FLORA_ROWS,
  columns: {
    name: '',
    species_type: NEW_SPECIES_TYPE,
    description: '',
    habitat: '',
    image: '',
    metadata: '{}',
    secondary_novels: '[]',
  },
  order: 'name',
  nameField: 'name',
  searchFields: ['name'],
  newRecord: (novelId) => ({ novel_id: novelId, species_type: NEW_SPECIES_TYPE }),
  texts: {
    saved: 'Entrada guardada correctamente',
    saveFailed: 'Error al guardar la entrada del bestiario',
    nameMissing: 'La entrada necesita un nombre.',
    deleted: 'Entrada eliminada correctamente',
    deleteTitle: 'Eliminar Entrada del Bestiario',
    deleteBefore: '¿Estás seguro de que deseas eliminar ',
    deleteAfter: '? Esta acción no se puede deshacer.',
    nameFallback: 'esta entrada',
    loadLog: 'Failed to load entries',
    saveLog: 'Error saving bestiary entry',
    parseLog: 'Error parsing bestiary metadata',
  },
  metadata: { defaults: bestiaryDefaults },
  list: {
    title: 'Bestiario & Flora',
    subtitle: 'Cataloga criaturas, monstruos, plantas y vida salvaje.',
    newButton: ' Nueva Entrada',
    searchPlaceholder: 'Buscar espécimen o hábitat...',
    emptyText: 'No hay registros en el bestiario aún.',
    emptyIcon: Bug,
    accent: BESTIARY_COLOR,
    Card: BestiaryCard,
    Stats: ({ rows }) => <Counter label="Especies" value={rows.length} color={BESTIARY_COLOR} />,
  },
  sheet: {
    label: 'Ficha del bestiario',
    icon: Bug,
    color: BESTIARY_COLOR,
    projectLabel: 'MUNDO: ',
    projectFallback: '',
    subtitle: 'Registro de Especies',
    caption: 'Expediente',
    namePlaceholder: 'Nombre de la Especie...',
    saveButton: ' Guardar Registro',
    headerPicture: true,
    facts: typeSelector('Tipo de especie', SPECIES_TYPES, 'species_type'),
    tabs: BESTIARY_TABS,
    picture: {
      title: 'Imagen de la Especie',
      aspect: 1,
      accent: 'emerald',
      store: (record, dataUrl) =>
        saveCharacterImage(record.novel_id ?? 'global', `beast_${record.id ?? Date.now()}`, dataUrl),
    },
    analysis: {
      promptHead: () => '',
      labelLine: '',
      record: bestiaryAnalysisRecord,
      prompt: (draft) => bestiaryPrompt(bestiaryAnalysisRecord(draft)),
      successToast: 'Análisis biológico completado.',
      errorToast: 'Error al analizar la criatura.',
      cardTitle: () => ' Análisis de Especie',
      mainTitle: '',
      risksTitle: 'Riesgos Evolutivos',
      suggestionsTitle: 'Adaptaciones Sugeridas',
    },
  },
};

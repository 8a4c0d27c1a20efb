// The cultures' place in the section pattern: table, columns, texts,
// metadata, card, sheet, picture and analysis.

import { Globe } from 'lucide-react';
import { AI_PROMPTS } from '../../../assistant';
import { CULTURES_ROWS } from '../../../data/tables/cultures';
import type { Culture } from '../../../data/types';
import { saveCharacterImage } from '../../../shared/images/pictureStore';
import { sagaAnalysisRecord, typeSelector } from '../../pattern/definitionParts';
import type { SectionDefinition } from '../../pattern';
import { Counter } from '../../../sheets';
import { cultureDefaults, CULTURE_TYPES, NEW_CULTURE_TYPE, type CultureMetadata } from './culture';
import { CultureCard } from './CultureCard';
import { CULTURE_TABS } from './cultureTabs';

/** The sheet's teal; the list keeps purple accents. */
export const CULTURE_COLOR = '#14b8a6';
const LIST_COLOR = '#a855f7';

/** The head of the analysis when the catalogue holds no text for cultures. */
export const CULTURE_PROMPT_FALLBACK = 'Realiza un análisis profundo de esta cultura o sistema de creencias.';

export const CULTURE_SECTION: SectionDefinition<Culture, CultureMetadata> = {
  rows: CULTURES_ROWS,
  columns: {
    name: '',
    type: NEW_CULTURE_TYPE,
    description: '',
    image: '',
    metadata: '{}',
    secondary_novels: '[]',
  },
  order: 'name',
  nameField: 'name',
  searchFields: ['name'],
  newRecord: (novelId) => ({ novel_id: novelId, type: NEW_CULTURE_TYPE }),
  texts: {
    saved: 'Cultura guardada correctamente',
    saveFailed: 'Error al guardar la cultura',
    nameMissing: 'La cultura debe tener un nombre.',
    deleted: 'Cultura eliminada correctamente',
    deleteTitle: 'Eliminar Cultura',
    deleteBefore: '¿Estás seguro de que deseas eliminar la cultura ',
    deleteAfter: '? Los registros sociales se perderán definitivamente.',
    nameFallback: 'esta cultura',
    loadLog: 'Failed to load cultures',
    saveLog: 'Error saving culture',
    parseLog: 'Error parsing culture metadata',
  },
  metadata: { defaults: cultureDefaults },
  list: {
    title: 'Culturas & Tradiciones',
    subtitle: 'Define las etnias, costumbres, lenguajes y religiones.',
    newButton: ' Nueva Cultura',
    searchPlaceholder: 'Buscar cultura, dogma o rito...',
    emptyText: 'No se han registrado sociedades en este sector todavía.',
    emptyIcon: Globe,
    accent: LIST_COLOR,
    Card: CultureCard,
    Stats: ({ rows }) => <Counter label="Sociedades" value={rows.length} color={LIST_COLOR} />,
  },
  sheet: {
    label: 'Ficha de la cultura',
    icon: Globe,
    color: CULTURE_COLOR,
    projectFallback: '',
    subtitle: 'Trasfondo Social',
    caption: 'Expediente',
    namePlaceholder: 'Nombre de la Cultura...',
    saveButton: ' Registrar Cultura',
    facts: typeSelector('Tipo de cultura', CULTURE_TYPES, 'type'),
    tabs: CULTURE_TABS,
    picture: {
      title: 'Retrato Cultural',
      aspect: 16 / 9,
      accent: 'teal',
      store: (record, dataUrl) =>
        saveCharacterImage(record.novel_id ?? 'global', `culture_${record.id ?? Date.now()}`, dataUrl),
    },
    analysis: {
      promptHead: () => AI_PROMPTS.CULTURE_ANALYSIS || CULTURE_PROMPT_FALLBACK,
      labelLine: 'DATOS DE LA CULTURA:',
      record: sagaAnalysisRecord,
      successToast: 'Análisis cultural finalizado.',
      errorToast: 'Error en el análisis cultural.',
      cardTitle: () => ' Diagnóstico Sociocultural',
      mainTitle: '',
      risksTitle: 'Cosmovisión y Valores',
      suggestionsTitle: 'Potencial de Conflicto',
    },
  },
};

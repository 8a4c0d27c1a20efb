// The magic systems' place in the section pattern: table, columns, texts,
// metadata, card, sheet, picture and analysis.

import { Sparkles } from 'lucide-react';
import { AI_PROMPTS } from '../../../assistant';
import { MAGIC_SYSTEMS_ROWS } from '../../../data/tables/magicSystems';
import type { MagicSystem } from '../../../data/types';
import { saveCharacterImage } from '../../../shared/images/pictureStore';
import { sagaAnalysisRecord, typeSelector } from '../../pattern/definitionParts';
import type { SectionDefinition } from '../../pattern';
import { Counter } from '../../../sheets';
import { magicDefaults, MAGIC_TYPES, NEW_MAGIC_TYPE, type MagicSystemMetadata } from './magic';
import { MagicSystemCard } from './MagicSystemCard';
import { MAGIC_TABS } from './magicTabs';

export const MAGIC_COLOR = '#ec4899';

export const MAGIC_SECTION: SectionDefinition<MagicSystem, MagicSystemMetadata> = {
  rows: MAGIC_SYSTEMS_ROWS,
  columns: {
    name: '',
    type: NEW_MAGIC_TYPE,
    description: '',
    image: '',
    metadata: '{}',
    secondary_novels: '[]',
  },
  order: 'name',
  nameField: 'name',
  searchFields: ['name', 'type'],
  newRecord: (novelId) => ({ novel_id: novelId, type: NEW_MAGIC_TYPE }),
  texts: {
    saved: 'Sistema de magia guardado correctamente',
    saveFailed: 'Error al guardar el sistema de magia',
    nameMissing: 'El sistema debe tener un nombre.',
    deleted: 'Sistema de magia eliminado correctamente',
    deleteTitle: 'Eliminar Sistema de Magia',
    deleteBefore: '¿Estás seguro de que deseas eliminar el sistema ',
    deleteAfter: '? Esta acción no se puede deshacer.',
    nameFallback: 'este sistema',
    loadLog: 'Failed to load systems',
    saveLog: 'Error saving magic system',
    parseLog: 'Error parsing magic metadata',
  },
  metadata: { defaults: magicDefaults },
  list: {
    title: 'Sistemas de Magia',
    subtitle: 'Reglas, fuentes de poder y límites de lo sobrenatural.',
    newButton: ' Nuevo Sistema',
    searchPlaceholder: 'Buscar leyes o sistemas...',
    emptyText: 'No hay sistemas de magia registrados aún.',
    emptyIcon: Sparkles,
    accent: MAGIC_COLOR,
    Card: MagicSystemCard,
    Stats: ({ rows }) => <Counter label="Sistemas" value={rows.length} color={MAGIC_COLOR} />,
  },
  sheet: {
    label: 'Ficha del sistema de magia',
    icon: Sparkles,
    color: MAGIC_COLOR,
    projectFallback: '',
    subtitle: 'Sistema Metafísico',
    caption: 'Grimorio',
    namePlaceholder: 'Nombre del Sistema',
    saveButton: ' Sellar Conocimiento',
    facts: typeSelector('Tipo de sistema', MAGIC_TYPES, 'type'),
    tabs: MAGIC_TABS,
    picture: {
      title: 'Esencia Visual',
      aspect: 16 / 9,
      accent: 'pink',
      store: (record, dataUrl) =>
        saveCharacterImage(record.novel_id ?? 'global', `magic_${record.id ?? Date.now()}`, dataUrl),
    },
    analysis: {
      promptHead: () => AI_PROMPTS.MAGIC_ANALYSIS,
      labelLine: 'DATOS DEL SISTEMA:',
      record: sagaAnalysisRecord,
      successToast: 'Análisis del sistema completado.',
      errorToast: 'Error al analizar el sistema.',
      cardTitle: () => ' Diagnóstico del Sistema',
      mainTitle: '',
      risksTitle: 'Puntos Ciegos / Riesgos',
      suggestionsTitle: 'Sugerencias Metafísicas',
    },
  },
};

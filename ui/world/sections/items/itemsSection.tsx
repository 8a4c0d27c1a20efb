// The items section's place in the encyclopedia pattern: its table and
// columns, texts, metadata, card, the nine tabs of its sheet, its picture and
// its analysis.

import { BookOpen, Box, Cpu, Gem, Layers, Package, ScrollText, Wrench, Zap } from 'lucide-react';
import { AI_PROMPTS } from '../../../assistant';
import { ITEMS_ROWS } from '../../../data/tables/items';
import type { Item } from '../../../data/types';
import { saveItemImage } from '../../../shared/images/pictureStore';
import { sagaAnalysisRecord } from '../../pattern/definitionParts';
import { mergeTopLevel, type SectionDefinition } from '../../pattern';
import { customAttributesTab, notesTab } from '../../pattern/standardTabs';
import { ComponentsTab, LoreTab, TechnicalTab, VariationsTab } from './DetailTabs';
import { ItemCard, RarityChip } from './ItemCard';
import { DEFAULT_RARITY, itemMetadataDefaults, NEW_ITEM_TYPE, parentName, type ItemMetadata } from './itemMetadata';
import { OverviewTab } from './OverviewTab';
import { PropertiesTab } from './PropertiesTab';
import { RunesTab } from './RunesTab';

export const ITEM_COLOR = '#f59e0b';

const ITEM_ANALYSIS_FALLBACK = 'Analiza este objeto, arma o reliquia para dar contexto narrativo y sugerencias de uso.';

export const ITEMS_SECTION: SectionDefinition<Item, ItemMetadata> = {
  rows: ITEMS_ROWS,
  columns: {
    name: '',
    type: NEW_ITEM_TYPE,
    description: '',
    image: '',
    rarity: DEFAULT_RARITY,
    metadata: '{}',
    secondary_novels: '[]',
    parent_id: null,
    parent_type: null,
  },
  order: 'name',
  nameField: 'name',
  searchFields: ['name', 'type'],
  newRecord: (novelId) => ({ novel_id: novelId, type: NEW_ITEM_TYPE, rarity: DEFAULT_RARITY }),
  texts: {
    saved: 'Objeto guardado correctamente',
    saveFailed: 'Error al guardar el objeto',
    nameMissing: 'El objeto debe tener un nombre.',
    deleted: 'Objeto eliminado correctamente',
    deleteTitle: 'Eliminar Objeto',
    deleteBefore: '¿Estás seguro de que deseas eliminar ',
    deleteAfter: '? Esta acción no se puede deshacer.',
    nameFallback: 'este objeto',
    loadLog: 'Failed to load items',
    saveLog: 'Error saving item',
    parseLog: 'Error parsing item metadata',
  },
  metadata: { defaults: itemMetadataDefaults, merge: mergeTopLevel },
  list: {
    title: 'Objetos & Artefactos',
    subtitle: 'Cataloga tecnología, reliquias y equipo de tu mundo.',
    newButton: ' Nuevo Objeto',
    searchPlaceholder: 'Buscar objeto por nombre o tipo...',
    emptyText: 'No hay objetos registrados aún.',
    emptyIcon: Package,
    accent: ITEM_COLOR,
    Card: ({ record, rows, props, onEdit, onDelete, index }) => (
      <ItemCard
        item={record}
        index={index}
        onEdit={onEdit}
        onDelete={onDelete}
        parentName={parentName(record, { factions: props.allFactions, items: rows, locations: props.allLocations })}
      />
    ),
  },
  sheet: {
    label: 'Ficha de Objeto',
    icon: Box,
    color: ITEM_COLOR,
    projectFallback: 'CARGANDO...',
    subtitle: ({ sagaList }) =>
      sagaList.length > 0 ? `+${sagaList.length} Proyectos Vinculados` : 'Gestor de Artefactos',
    caption: 'Navegación',
    namePlaceholder: 'Nombre del Objeto',
    saveButton: ' Guardar en Archivo',
    facts: ({ record }) => (
      <>
        <span>{record.type}</span>
        <RarityChip rarity={record.rarity} />
      </>
    ),
    tabs: [
      { id: 'overview', label: 'Resumen', icon: BookOpen, render: (context) => <OverviewTab context={context} /> },
      { id: 'properties', label: 'Propiedades', icon: Zap, render: (context) => <PropertiesTab context={context} /> },
      {
        id: 'variations',
        label: 'Variaciones',
        icon: Layers,
        render: (context) => <VariationsTab context={context} />,
      },
      {
        id: 'components',
        label: 'Componentes / Armamento',
        icon: Wrench,
        render: (context) => <ComponentsTab context={context} />,
      },
      {
        id: 'lore',
        label: 'Trasfondo Histórico',
        icon: ScrollText,
        render: (context) => <LoreTab context={context} />,
      },
      {
        id: 'technical',
        label: 'Especificaciones',
        icon: Cpu,
        render: (context) => <TechnicalTab context={context} />,
      },
      customAttributesTab({
        title: 'Atributos Personalizados',
        addLabel: ' Añadir Campo',
        namePlaceholder: 'Nombre del Atributo...',
        valuePlaceholder: 'Valor (ej: Consumo de Maná, Clase de Peso...)',
        emptyText: 'No hay atributos personalizados definidos.',
      }),
      { id: 'runes', label: 'Grabados & Runas', icon: Gem, render: (context) => <RunesTab context={context} /> },
      notesTab('Notas', ' Notas del Autor', 'Detalles ocultos, su función en la trama, spoilers...'),
    ],
    picture: {
      title: 'Visual del Objeto',
      aspect: 1,
      accent: 'amber',
      store: (record, dataUrl) =>
        saveItemImage(
          record.novel_id ?? 'uncategorized',
          record.id != null ? String(record.id) : `temp_${Date.now()}`,
          dataUrl,
        ),
    },
    analysis: {
      promptHead: () => AI_PROMPTS.ITEM_ANALYSIS || ITEM_ANALYSIS_FALLBACK,
      labelLine: 'DATOS DEL OBJETO:',
      record: (draft) => ({ ...sagaAnalysisRecord(draft), rarity: draft.record.rarity }),
      successToast: 'Análisis del objeto completado.',
      errorToast: 'Error al analizar el objeto.',
      cardTitle: () => ' Análisis de Artefacto',
      mainTitle: '',
      risksTitle: 'Propiedades Narrativas',
      suggestionsTitle: 'Sugerencias de Trama',
    },
  },
};

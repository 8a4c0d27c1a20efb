// The factions section's place in the encyclopedia pattern: its table and
// columns, texts, metadata (the structure merged field by field), card, the
// seven tabs of its sheet themed by the faction's colour, its emblem and its
// analysis.

import { BookOpen, Crown, Network, Shield, Swords, Users } from 'lucide-react';
import { AI_PROMPTS } from '../../../assistant';
import { FACTIONS_ROWS } from '../../../data/tables/factions';
import type { Faction } from '../../../data/types';
import { saveFactionImage } from '../../../shared/images/pictureStore';
import { sagaAnalysisRecord } from '../../pattern/definitionParts';
import type { SectionDefinition } from '../../pattern';
import { customAttributesTab, notesTab } from '../../pattern/standardTabs';
import { parentName } from '../items/itemMetadata';
import { ArsenalTab } from './ArsenalTab';
import { FactionCard } from './FactionCard';
import { FactionFacts } from './FactionFacts';
import {
  DEFAULT_PRIMARY,
  factionMetadataDefaults,
  mergeFactionMetadata,
  NEW_FACTION_TYPE,
  type FactionMetadata,
} from './factionMetadata';
import { LoreTab } from './LoreTab';
import { OverviewTab } from './OverviewTab';
import { RelationsTab } from './RelationsTab';
import { StructureTab } from './StructureTab';

export const FACTION_COLOR = '#ef4444';

const isColour = (value: unknown): value is string => typeof value === 'string' && /^#[0-9a-f]{6}$/i.test(value);

export const FACTIONS_SECTION: SectionDefinition<Faction, FactionMetadata> = {
  rows: FACTIONS_ROWS,
  columns: {
    name: '',
    type: NEW_FACTION_TYPE,
    description: '',
    image: '',
    motto: '',
    metadata: '{}',
    secondary_novels: '[]',
    parent_id: null,
    parent_type: null,
  },
  order: 'name',
  nameField: 'name',
  searchFields: ['name', 'type'],
  newRecord: (novelId) => ({ novel_id: novelId, type: NEW_FACTION_TYPE }),
  texts: {
    saved: 'Organización guardada correctamente',
    saveFailed: 'Error al guardar la organización',
    nameMissing: 'La organización debe tener un nombre.',
    deleted: 'Organización eliminada correctamente',
    deleteTitle: 'Eliminar Organización',
    deleteBefore: '¿Estás seguro de que deseas eliminar ',
    deleteAfter: '? Esta acción no se puede deshacer.',
    nameFallback: 'esta organización',
    loadLog: 'Failed to load factions',
    saveLog: 'Error saving faction',
    parseLog: 'Error parsing faction metadata',
  },
  metadata: {
    defaults: factionMetadataDefaults,
    merge: mergeFactionMetadata,
    recordFields: (metadata) => ({ motto: metadata.lore.motto }),
  },
  list: {
    title: 'Facciones & Organizaciones',
    subtitle: 'Gremios, ejércitos, corporaciones y entidades políticas.',
    newButton: ' Nueva Organización',
    searchPlaceholder: 'Buscar organización o tipo...',
    emptyText: 'No hay organizaciones registradas aún.',
    emptyIcon: Shield,
    accent: FACTION_COLOR,
    Card: ({ record, rows, props, onEdit, onDelete, index }) => (
      <FactionCard
        faction={record}
        index={index}
        onEdit={onEdit}
        onDelete={onDelete}
        parentName={parentName(record, { factions: rows, items: props.allItems, locations: props.allLocations })}
      />
    ),
    Stats: ({ rows }) => (
      <div className="flex items-center gap-3 rounded-2xl border border-glass-border bg-surface-low/40 px-5 py-2">
        <span className="text-[10px] font-black tracking-widest text-text-primary/50 uppercase">Total Facciones</span>
        <span className="font-display text-2xl font-bold text-white" data-testid="factions-total">
          {rows.length}
        </span>
      </div>
    ),
  },
  sheet: {
    label: 'Ficha de Facción',
    icon: Shield,
    color: ({ metadata }) => (isColour(metadata.colors.primary) ? metadata.colors.primary : DEFAULT_PRIMARY),
    projectFallback: 'SIN ASIGNAR',
    subtitle: 'Gestor de Facciones',
    caption: 'Navegación',
    namePlaceholder: 'Nombre de la Facción',
    saveButton: ' Registrar Cambios',
    facts: (context) => <FactionFacts context={context} />,
    tabs: [
      { id: 'overview', label: 'Resumen', icon: BookOpen, render: (context) => <OverviewTab context={context} /> },
      {
        id: 'structure',
        label: 'Estructura & Poder',
        icon: Crown,
        render: (context) => <StructureTab context={context} />,
      },
      { id: 'lore', label: 'Trasfondo y Objetivos', icon: Users, render: (context) => <LoreTab context={context} /> },
      {
        id: 'inventory',
        label: 'Arsenal / Recursos',
        icon: Swords,
        render: (context) => <ArsenalTab context={context} />,
      },
      { id: 'relations', label: 'Relaciones', icon: Network, render: (context) => <RelationsTab context={context} /> },
      customAttributesTab({
        title: 'Atributos de Facción Personalizados',
        addLabel: ' Añadir Campo',
        namePlaceholder: 'Nombre del Atributo...',
        valuePlaceholder: 'Valor (ej: Religión, Secreto, Nivel...)',
        emptyText: 'No hay atributos personalizados definidos.',
      }),
      notesTab('Notas', ' Notas de Campo', 'Detalles sobre uniformes, ritos de iniciación, anécdotas...'),
    ],
    picture: {
      title: 'Emblema de Facción',
      aspect: 1,
      accent: 'rose',
      store: (record, dataUrl) =>
        saveFactionImage(
          record.novel_id ?? 'global',
          record.id != null ? `fac_${record.id}` : `fac_temp_${Date.now()}`,
          dataUrl,
        ),
    },
    analysis: {
      promptHead: () => AI_PROMPTS.FACTION_ANALYSIS,
      labelLine: 'DATOS DE LA FACCIÓN:',
      record: sagaAnalysisRecord,
      successToast: 'Análisis geopolítico completado.',
      errorToast: 'Error al analizar la facción.',
      cardTitle: () => ' Inteligencia Geopolítica',
      mainTitle: '',
      risksTitle: 'Riesgos y Fragilidades',
      suggestionsTitle: 'Sugerencias Estratégicas',
    },
  },
};

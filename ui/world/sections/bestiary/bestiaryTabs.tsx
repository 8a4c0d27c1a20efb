// The tabs of the bestiary sheet.

import { Book, Globe, Leaf, Mountain, Swords } from 'lucide-react';
import type { SheetContext, SheetTab } from '../../pattern';
import { SectionSagaPanel } from '../../pattern';
import { notesTab } from '../../pattern/standardTabs';
import type { BestiaryEntry } from '../../../data/types';
import {
  EntityChipPicker,
  SHEET_LABEL,
  FieldCard,
  BlockCard,
  DescriptionField,
  GroupFields,
  type FieldBlock,
  setInGroup,
} from '../../../sheets';
import { idsOf } from '../../pattern/cardReadings';
import {
  BEHAVIOURS,
  behaviourOn,
  SOCIAL_STRUCTURES,
  threatScore,
  toggleBehaviour,
  type BestiaryEntryMetadata,
} from './bestiary';
import { ThreatBlock } from './ThreatBlock';

type EntryContext = SheetContext<BestiaryEntry, BestiaryEntryMetadata>;
type Block<G extends keyof BestiaryEntryMetadata> = FieldBlock<BestiaryEntryMetadata, G>;

const BODY: Block<'biology'> = {
  group: 'biology',
  grid: true,
  fields: [
    { key: 'size', label: 'Tamaño / Dimensiones', placeholder: 'Ej: 2 metros, Tamaño de un perro...' },
    { key: 'lifespan', label: 'Longevidad', placeholder: 'Ej: 50 años, Inmortal...' },
    { key: 'social_structure', label: 'Estructura Social', options: SOCIAL_STRUCTURES },
  ],
};

const TRAITS: Block<'biology'> = {
  group: 'biology',
  fields: [
    {
      key: 'physical_traits',
      label: 'Rasgos Biológicos Únicos',
      rows: 3,
      placeholder: 'Pelaje ignífugo, glándulas de veneno, visión térmica...',
    },
  ],
};

const HABITAT_NOTES: Block<'ecology'> = {
  group: 'ecology',
  fields: [
    {
      key: 'habitat_notes',
      label: 'Descripción del Micro-Clima / Hábitat',
      rows: 3,
      placeholder: 'Bosques profundos, fondos marinos, volcanes activos...',
    },
  ],
};

const DIET: Block<'ecology'> = {
  group: 'ecology',
  grid: true,
  fields: [
    { key: 'diet', label: 'Dieta', placeholder: 'Carnívoro, fotosíntesis...' },
    { key: 'role', label: 'Rol en el Ecosistema', placeholder: 'Ápex depredador, polinizador...' },
  ],
};

const ABILITIES: Block<'abilities'> = {
  group: 'abilities',
  fields: [
    {
      key: 'powers',
      label: 'Habilidades Especiales',
      rows: 3,
      placeholder: 'Aliento gélido, camuflaje óptico, control mental...',
    },
    {
      key: 'weaknesses',
      label: 'Puntos Débiles',
      rows: 3,
      placeholder: 'Sensibilidad al fuego, sonido de frecuencias altas...',
    },
  ],
};

const LORE: Block<'lore'> = {
  group: 'lore',
  title: ' Mitología y Utilidad',
  icon: Book,
  fields: [
    { key: 'origin', label: 'Origen o Leyenda', rows: 4, placeholder: 'Mitos de creación, primer avistamiento...' },
    {
      key: 'products',
      label: 'Productos y Recursos',
      rows: 3,
      placeholder: 'Pieles preciosas, ingredientes para pociones, madera resistente...',
    },
  ],
};

function Behaviours(context: EntryContext) {
  const domestication = context.metadata.ecology.domestication;
  const set = setInGroup<BestiaryEntryMetadata, 'ecology'>(context, 'ecology')('domestication');
  return (
    <div className="flex flex-col gap-2">
      <span className={SHEET_LABEL}>Comportamiento y Vínculo</span>
      <div className="flex flex-wrap gap-2">
        {BEHAVIOURS.map((word) => {
          const on = behaviourOn(domestication, word);
          return (
            <button
              key={word}
              type="button"
              aria-pressed={on}
              onClick={() => set(toggleBehaviour(domestication, word))}
              className={`rounded-full border px-3 py-1.5 text-xs font-bold transition-colors ${
                on
                  ? 'border-emerald-500 bg-emerald-500/20 text-emerald-300'
                  : 'border-[#2b303b] text-slate-500 hover:text-white'
              }`}
            >
              {word}
            </button>
          );
        })}
      </div>
    </div>
  );
}

function Physiology(context: EntryContext) {
  return (
    <>
      <FieldCard color={context.color}>
        <DescriptionField
          context={context}
          label="Descripción General"
          rows={4}
          placeholder="Escribe las características físicas más notables..."
        />
        <GroupFields context={context} block={BODY}>
          {Behaviours(context)}
        </GroupFields>
        <GroupFields context={context} block={TRAITS} />
      </FieldCard>
      <SectionSagaPanel
        context={context}
        title="Asignación a Proyectos (Saga)"
        icon={Globe}
        description="Vincula esta especie a múltiples dimensiones literarias. Los cambios se sincronizarán en todos los libros seleccionados."
      />
    </>
  );
}

function Habitat(context: EntryContext) {
  const { metadata, color, props } = context;
  return (
    <FieldCard title=" Entorno Natural" icon={Mountain} color={color}>
      <EntityChipPicker
        label="Distribución Geográfica"
        options={props.allLocations ?? []}
        selected={idsOf(metadata.ecology.locations)}
        onChange={setInGroup<BestiaryEntryMetadata, 'ecology'>(context, 'ecology')('locations')}
        placeholder="Buscar zona, ecosistema o región..."
        noMatchText="No se encontraron resultados"
        emptyText="No hay zonas asignadas..."
        chipColor="emerald"
      />
      <GroupFields context={context} block={HABITAT_NOTES} />
      <GroupFields context={context} block={DIET} />
    </FieldCard>
  );
}

function Combat(context: EntryContext) {
  const { abilities } = context.metadata;
  return (
    <>
      <ThreatBlock
        score={threatScore(abilities)}
        onChange={setInGroup<BestiaryEntryMetadata, 'abilities'>(context, 'abilities')('threat_score')}
      />
      <BlockCard context={context} block={ABILITIES} />
    </>
  );
}

export const BESTIARY_TABS: readonly SheetTab<BestiaryEntry, BestiaryEntryMetadata>[] = [
  { id: 'overview', label: 'Fisiología', icon: Leaf, render: Physiology },
  { id: 'habitat', label: 'Hábitat & Dieta', icon: Mountain, render: Habitat },
  { id: 'combat', label: 'Habilidades & Peligro', icon: Swords, render: Combat },
  { id: 'lore', label: 'Mitos & Usos', icon: Book, render: (context) => <BlockCard context={context} block={LORE} /> },
  notesTab<BestiaryEntry, BestiaryEntryMetadata>(
    'Notas de Campo',
    ' Notas de Investigación',
    'Observaciones de campo, comportamientos erráticos, bocetos mentales...',
  ),
];

// The tabs of the culture sheet.

import { Ban, Eye, Flame, Globe, Landmark, Map, Moon, Sparkles, Users } from 'lucide-react';
import type { SheetContext, SheetTab } from '../../pattern';
import { SectionSagaPanel } from '../../pattern';
import { notesTab } from '../../pattern/standardTabs';
import type { Culture } from '../../../data/types';
import {
  SHEET_INPUT,
  SHEET_LABEL,
  FieldCard,
  BlockCard,
  PictureAndDescription,
  GroupFields,
  type FieldBlock,
  LinkChecklist,
  setInGroup,
} from '../../../sheets';
import { idsOf } from '../../pattern/cardReadings';
import { homelandValue, type CultureMetadata } from './culture';

type CultureContext = SheetContext<Culture, CultureMetadata>;
type Block<G extends keyof CultureMetadata> = FieldBlock<CultureMetadata, G>;

const IDENTITY: Block<'identity'> = {
  group: 'identity',
  grid: true,
  fields: [
    { key: 'language', label: 'Idioma / Dialecto', placeholder: 'Ej: Común, Élfico antiguo...' },
    {
      key: 'social_structure',
      label: 'Estructura Social',
      placeholder: 'Ej: Patriarcado, Casta militar, Meritocracia...',
    },
    { key: 'clothing', label: 'Vestimenta Tradicional', placeholder: 'Ej: Túnicas de seda, Pieles de oso...' },
    { key: 'diet', label: 'Dieta / Gastronomía', placeholder: 'Ej: Basada en granos, Ritualista...' },
  ],
};

const TABOOS: Block<'identity'> = {
  group: 'identity',
  title: ' Tabúes y Prohibiciones',
  icon: Ban,
  fields: [
    {
      key: 'taboos',
      label: '',
      rows: 3,
      placeholder: 'Comportamientos prohibidos, palabras sacrílegas, alimentos vedados...',
    },
  ],
};

const GODS: Block<'beliefs'> = {
  group: 'beliefs',
  title: ' Dioses y Entidades',
  icon: Sparkles,
  fields: [
    { key: 'gods_entities', label: '', rows: 4, placeholder: 'Panteón, deidades o fuerzas de la naturaleza...' },
  ],
};

const PERCEPTION: Block<'beliefs'> = {
  group: 'beliefs',
  title: ' Percepción Externa',
  icon: Eye,
  fields: [
    {
      key: 'external_perception',
      label: '',
      rows: 3,
      placeholder: '¿Cómo ven otras culturas a esta sociedad? (Ej: Temidos, admirados, considerados bárbaros...)',
    },
  ],
};

const AFTERLIFE: Block<'beliefs'> = {
  group: 'beliefs',
  title: ' Más Allá / Espiritualidad',
  icon: Moon,
  fields: [{ key: 'afterlife', label: '', rows: 4, placeholder: '¿Qué creen que ocurre después de la muerte?' }],
};

const TRADITIONS: Block<'traditions'> = {
  group: 'traditions',
  title: ' Folclore y Costumbres',
  icon: Landmark,
  fields: [
    { key: 'festivals', label: 'Festivales y Celebraciones', rows: 3, placeholder: 'Calendario festivo...' },
    {
      key: 'rites_of_passage',
      label: 'Ritos de Paso',
      rows: 3,
      placeholder: 'Nacimiento, madurez, matrimonio, entierro...',
    },
  ],
};

const ORIGINS: Block<'lore'> = {
  group: 'lore',
  title: ' Orígenes y Expansión',
  icon: Map,
  fields: [
    { key: 'origins', label: 'Mito Fundamental', rows: 4, placeholder: '¿De dónde vienen? ¿Cómo se fundaron?' },
    {
      key: 'territories',
      label: 'Territorio y Diáspora',
      rows: 4,
      placeholder: 'Asentamientos principales y regiones de influencia...',
    },
  ],
};

function Identity(context: CultureContext) {
  return (
    <>
      <PictureAndDescription
        context={context}
        caption="Retrato Cultural"
        label="Resumen General"
        rows={4}
        placeholder="Escribe un resumen sobre qué define a esta cultura o religión..."
      />
      <BlockCard context={context} block={IDENTITY} />
      <BlockCard context={context} block={TABOOS} />
      <SectionSagaPanel
        context={context}
        title="Asignación a Proyectos (Saga)"
        icon={Globe}
        description="Vincula esta cultura a múltiples libros para que esté disponible en toda la saga."
      />
    </>
  );
}

function Beliefs(context: CultureContext) {
  const { metadata, color, props } = context;
  return (
    <>
      <BlockCard context={context} block={GODS} />
      <FieldCard title=" Sistemas Arcanos Practicados" icon={Flame} color={color}>
        <LinkChecklist
          options={props.allMagicSystems ?? []}
          selected={idsOf(metadata.beliefs.practiced_magic)}
          onChange={setInGroup<CultureMetadata, 'beliefs'>(context, 'beliefs')('practiced_magic')}
          emptyText="No hay sistemas de magia registrados."
          color={color}
        />
      </FieldCard>
      <BlockCard context={context} block={PERCEPTION} />
      <BlockCard context={context} block={AFTERLIFE} />
    </>
  );
}

function Lore(context: CultureContext) {
  const { metadata, props } = context;
  const homeland = typeof metadata.lore.homeland_id === 'number' ? String(metadata.lore.homeland_id) : '';
  const set = setInGroup<CultureMetadata, 'lore'>(context, 'lore');
  return (
    <FieldCard title={ORIGINS.title} icon={ORIGINS.icon} color={context.color}>
      <label className="flex flex-col gap-2">
        <span className={SHEET_LABEL}>Tierras de Origen / Hogar</span>
        <select
          value={homeland}
          onChange={(event) => set('homeland_id')(homelandValue(event.target.value))}
          className={SHEET_INPUT}
        >
          <option value="">-- Sin Territorio Específico --</option>
          {(props.allLocations ?? []).map((location) => (
            <option key={location.id} value={String(location.id)}>
              {location.name}
            </option>
          ))}
        </select>
      </label>
      <GroupFields context={context} block={ORIGINS} />
    </FieldCard>
  );
}

export const CULTURE_TABS: readonly SheetTab<Culture, CultureMetadata>[] = [
  { id: 'overview', label: 'Identidad', icon: Users, render: Identity },
  { id: 'beliefs', label: 'Creencias & Valores', icon: Sparkles, render: Beliefs },
  {
    id: 'traditions',
    label: 'Tradiciones & Ritos',
    icon: Landmark,
    render: (context) => <BlockCard context={context} block={TRADITIONS} />,
  },
  { id: 'lore', label: 'Trasfondo y Región', icon: Map, render: Lore },
  notesTab<Culture, CultureMetadata>(
    'Notas',
    ' Detalles de Inmersión',
    'Amuletos, saludos tradicionales, insultos locales, cánticos...',
  ),
];

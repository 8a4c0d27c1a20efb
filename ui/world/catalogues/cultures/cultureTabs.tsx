// The tabs of the culture sheet.

import { Ban, Eye, Flame, Globe, Landmark, Map, Moon, Sparkles, Users } from 'lucide-react';
import type { SheetContext, SheetTab } from '../../core';
import { SectionSagaPanel } from '../../core';
import type { Culture } from '../../../data/types';
import { SHEET_INPUT, SHEET_LABEL } from '../../../sheets';
import { AreaField, FieldCard } from '../shared/fields';
import { SheetTextField } from '../common';
import { LinkChecklist } from '../shared/LinkChecklist';
import { notesTab } from '../shared/notesTab';
import { idsOf } from '../shared/records';
import { homelandValue, type CultureMetadata } from './culture';
import { setInGroup } from '../shared/groupField';

type CultureContext = SheetContext<Culture, CultureMetadata>;
type Group = 'identity' | 'beliefs' | 'traditions' | 'lore';

const setIn = <G extends Group>(context: CultureContext, key: G) => setInGroup<CultureMetadata, G>(context, key);

function Identity(context: CultureContext) {
  const { record, metadata, color, setRecord } = context;
  const set = setIn(context, 'identity');
  const { identity } = metadata;
  return (
    <>
      <div className="grid grid-cols-1 gap-6 xl:grid-cols-[20rem_1fr]">
        {context.picture({ emptyLabel: 'Subir imagen', caption: 'Retrato Cultural' })}
        <FieldCard color={color}>
          <AreaField
            label="Resumen General"
            rows={4}
            color={color}
            value={record.description}
            placeholder="Escribe un resumen sobre qué define a esta cultura o religión..."
            onChange={(description) => setRecord({ description })}
          />
        </FieldCard>
      </div>
      <FieldCard color={color}>
        <div className="grid grid-cols-1 gap-5 md:grid-cols-2">
          <SheetTextField
            label="Idioma / Dialecto"
            value={identity.language}
            placeholder="Ej: Común, Élfico antiguo..."
            onChange={set('language')}
          />
          <SheetTextField
            label="Estructura Social"
            value={identity.social_structure}
            placeholder="Ej: Patriarcado, Casta militar, Meritocracia..."
            onChange={set('social_structure')}
          />
          <SheetTextField
            label="Vestimenta Tradicional"
            value={identity.clothing}
            placeholder="Ej: Túnicas de seda, Pieles de oso..."
            onChange={set('clothing')}
          />
          <SheetTextField
            label="Dieta / Gastronomía"
            value={identity.diet}
            placeholder="Ej: Basada en granos, Ritualista..."
            onChange={set('diet')}
          />
        </div>
      </FieldCard>
      <FieldCard title=" Tabúes y Prohibiciones" icon={Ban} color={color}>
        <AreaField
          label=""
          rows={3}
          color={color}
          value={identity.taboos}
          placeholder="Comportamientos prohibidos, palabras sacrílegas, alimentos vedados..."
          onChange={set('taboos')}
        />
      </FieldCard>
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
  const set = setIn(context, 'beliefs');
  const { beliefs } = metadata;
  return (
    <>
      <FieldCard title=" Dioses y Entidades" icon={Sparkles} color={color}>
        <AreaField
          label=""
          rows={4}
          color={color}
          value={beliefs.gods_entities}
          placeholder="Panteón, deidades o fuerzas de la naturaleza..."
          onChange={set('gods_entities')}
        />
      </FieldCard>
      <FieldCard title=" Sistemas Arcanos Practicados" icon={Flame} color={color}>
        <LinkChecklist
          options={props.allMagicSystems ?? []}
          selected={idsOf(beliefs.practiced_magic)}
          onChange={set('practiced_magic')}
          emptyText="No hay sistemas de magia registrados."
          color={color}
        />
      </FieldCard>
      <FieldCard title=" Percepción Externa" icon={Eye} color={color}>
        <AreaField
          label=""
          rows={3}
          color={color}
          value={beliefs.external_perception}
          placeholder="¿Cómo ven otras culturas a esta sociedad? (Ej: Temidos, admirados, considerados bárbaros...)"
          onChange={set('external_perception')}
        />
      </FieldCard>
      <FieldCard title=" Más Allá / Espiritualidad" icon={Moon} color={color}>
        <AreaField
          label=""
          rows={4}
          color={color}
          value={beliefs.afterlife}
          placeholder="¿Qué creen que ocurre después de la muerte?"
          onChange={set('afterlife')}
        />
      </FieldCard>
    </>
  );
}

function Traditions(context: CultureContext) {
  const { metadata, color } = context;
  const set = setIn(context, 'traditions');
  return (
    <FieldCard title=" Folclore y Costumbres" icon={Landmark} color={color}>
      <AreaField
        label="Festivales y Celebraciones"
        rows={3}
        color={color}
        value={metadata.traditions.festivals}
        placeholder="Calendario festivo..."
        onChange={set('festivals')}
      />
      <AreaField
        label="Ritos de Paso"
        rows={3}
        color={color}
        value={metadata.traditions.rites_of_passage}
        placeholder="Nacimiento, madurez, matrimonio, entierro..."
        onChange={set('rites_of_passage')}
      />
    </FieldCard>
  );
}

function Lore(context: CultureContext) {
  const { metadata, color, props } = context;
  const set = setIn(context, 'lore');
  const { lore } = metadata;
  const homeland = typeof lore.homeland_id === 'number' ? String(lore.homeland_id) : '';
  return (
    <FieldCard title=" Orígenes y Expansión" icon={Map} color={color}>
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
      <AreaField
        label="Mito Fundamental"
        rows={4}
        color={color}
        value={lore.origins}
        placeholder="¿De dónde vienen? ¿Cómo se fundaron?"
        onChange={set('origins')}
      />
      <AreaField
        label="Territorio y Diáspora"
        rows={4}
        color={color}
        value={lore.territories}
        placeholder="Asentamientos principales y regiones de influencia..."
        onChange={set('territories')}
      />
    </FieldCard>
  );
}

export const CULTURE_TABS: readonly SheetTab<Culture, CultureMetadata>[] = [
  { id: 'overview', label: 'Identidad', icon: Users, render: Identity },
  { id: 'beliefs', label: 'Creencias & Valores', icon: Sparkles, render: Beliefs },
  { id: 'traditions', label: 'Tradiciones & Ritos', icon: Landmark, render: Traditions },
  { id: 'lore', label: 'Trasfondo y Región', icon: Map, render: Lore },
  notesTab<Culture, CultureMetadata>(
    'Notas',
    ' Detalles de Inmersión',
    'Amuletos, saludos tradicionales, insultos locales, cánticos...',
  ),
];

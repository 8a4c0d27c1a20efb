import { Globe } from 'lucide-react';
import type { ReactNode } from 'react';
import type { TimelineEvent } from '../../../data/types';
import { cn } from '../../../shared/cn';
import { EntityChipPicker, SHEET_INPUT, SHEET_LABEL } from '../../../sheets';
import { SectionSagaPanel } from '../../pattern/SectionSagaPanel';
import type { SheetContext } from '../../pattern/types';
import { readSortDate, SIGNIFICANCES, TIMELINE_EVENT_TYPES, type TimelineEventMetadata } from './timeline';

type EventContext = SheetContext<TimelineEvent, TimelineEventMetadata>;

function Field({ label, children }: { label: string; children: ReactNode }) {
  return (
    <label className="flex flex-col gap-2">
      <span className={SHEET_LABEL}>{label}</span>
      {children}
    </label>
  );
}

/** The three pickers: the list of the event each edits and the page's list it offers. */
const PICKERS = [
  {
    key: 'locations',
    label: ' Lugares Involucrados',
    list: 'allLocations',
    placeholder: 'Buscar y añadir lugares...',
    noMatch: 'No se encontraron lugares.',
    empty: 'Sin lugares vinculados',
    color: 'amber',
  },
  {
    key: 'factions',
    label: ' Facciones & Grupos',
    list: 'allFactions',
    placeholder: 'Buscar y añadir facciones...',
    noMatch: 'No se encontraron facciones.',
    empty: 'Sin facciones vinculadas',
    color: 'purple',
  },
  {
    key: 'participants',
    label: ' Personajes Protagonistas',
    list: 'allCharacters',
    placeholder: 'Buscar y añadir personajes...',
    noMatch: 'No se encontraron personajes.',
    empty: 'Sin personajes vinculados',
    color: 'emerald',
  },
] as const;

/** Every field of an event, in the order of the event dialog. */
export function EventFields({ context }: { context: EventContext }) {
  const { record, metadata, setRecord, setMetadata, props } = context;
  const set = <K extends keyof TimelineEventMetadata>(key: K, value: TimelineEventMetadata[K]) =>
    setMetadata((current) => ({ ...current, [key]: value }));
  const type = record.type || TIMELINE_EVENT_TYPES[0];
  return (
    <div className="flex flex-col gap-6">
      <Field label="Título del Evento / Era">
        <input
          value={record.title ?? ''}
          placeholder="Cruce del Rubicón, La Primera Era..."
          onChange={(event) => setRecord({ title: event.target.value })}
          className={SHEET_INPUT}
        />
      </Field>
      <div className="grid grid-cols-1 gap-4 sm:grid-cols-2">
        <Field label="Fecha en el Mundo">
          <input
            value={record.event_date ?? ''}
            placeholder="Ej: Año 451 de la 2da Era, 42 AC..."
            onChange={(event) => setRecord({ event_date: event.target.value })}
            className={SHEET_INPUT}
          />
        </Field>
        <Field label="Tipo de Registro">
          <select value={type} onChange={(event) => setRecord({ type: event.target.value })} className={SHEET_INPUT}>
            {TIMELINE_EVENT_TYPES.map((option) => (
              <option key={option} value={option}>
                {option}
              </option>
            ))}
          </select>
        </Field>
        <Field label="Orden Numérico (Para ordenar)">
          <input
            type="number"
            value={metadata.sort_date || 0}
            placeholder="Ej: -400, 100..."
            onChange={(event) => set('sort_date', readSortDate(event.target.value))}
            className={SHEET_INPUT}
          />
        </Field>
        <div className="flex flex-col gap-2">
          <span className={SHEET_LABEL}>Relevancia Histórica</span>
          <div className="flex gap-2" role="group" aria-label="Relevancia Histórica">
            {SIGNIFICANCES.map((level) => (
              <button
                key={level}
                type="button"
                aria-pressed={metadata.significance === level}
                onClick={() => set('significance', level)}
                className={cn(
                  'flex-1 rounded-xl border px-3 py-2 text-xs font-bold transition-colors',
                  metadata.significance === level
                    ? 'border-purple-500 bg-purple-600 text-white'
                    : 'border-[#2b303b] text-slate-400 hover:text-white',
                )}
              >
                {level}
              </button>
            ))}
          </div>
        </div>
      </div>
      {PICKERS.map(({ key, label, list, placeholder, noMatch, empty, color }) => (
        <EntityChipPicker
          key={key}
          label={label}
          options={props[list] ?? []}
          selected={metadata[key]}
          onChange={(ids) => set(key, ids)}
          placeholder={placeholder}
          noMatchText={noMatch}
          emptyText={empty}
          chipColor={color}
        />
      ))}
      <Field label="Crónica de los Hechos">
        <textarea
          rows={6}
          value={record.description ?? ''}
          placeholder="Describe qué ocurrió, por qué y cómo cambió el rumbo del mundo..."
          onChange={(event) => setRecord({ description: event.target.value })}
          className={SHEET_INPUT}
        />
      </Field>
      <Field label="Impacto y Repercusiones">
        <textarea
          rows={3}
          value={metadata.consequences}
          placeholder="¿Qué cambió irrevocablemente después de esto?"
          onChange={(event) => set('consequences', event.target.value)}
          className={SHEET_INPUT}
        />
      </Field>
      <SectionSagaPanel
        context={context}
        title="Asignación a Proyectos (Saga)"
        icon={Globe}
        hue="purple"
        description="Vincula este hito cronológico a múltiples libros para que aparezca en todas las líneas de tiempo correspondientes."
      />
    </div>
  );
}

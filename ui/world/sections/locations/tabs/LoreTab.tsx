import { BookOpen, Flag, History, MapPinned, Plus, Route, Swords } from 'lucide-react';
import { SHEET_LABEL, SheetBadge, SheetCard, TextAreaField } from '../../../../sheets';
import { cn } from '../../../../shared/cn';
import { QUICK_LISTS } from '../fieldTexts';
import { QuickListCard } from '../QuickListCard';
import { patchGroup, type LocationContext } from '../locationContext';
import { eventsAt, useCreateTimelineEvent } from '../locationEvents';
import type { LocationLore, Milestone, PointOfInterest } from '../locationModel';

const list = <T,>(value: unknown): T[] => (Array.isArray(value) ? (value as T[]) : []);
const INLINE_INPUT = 'w-full bg-transparent text-sm outline-none placeholder:text-slate-600';

function ChronicleCard({ context }: { context: LocationContext }) {
  const create = useCreateTimelineEvent();
  const { record, color, props, metadata, rows } = context;
  const events = eventsAt(props.allTimelineEvents, record);
  return (
    <SheetCard
      icon={History}
      title="Crónicas & Legado"
      iconColor="text-slate-400"
      headerAction={
        create &&
        record.id != null && (
          <button
            type="button"
            onClick={() => record.id != null && create(record.id, rows)}
            style={{ color, backgroundColor: `${color}15` }}
            className="flex items-center gap-1 rounded-lg px-3 py-1.5 text-[10px] font-black tracking-wider transition-colors hover:brightness-125"
          >
            <Plus size={12} /> Añadir al Eje Temporal
          </button>
        )
      }
    >
      <div className="flex flex-col gap-5">
        <div className="flex flex-col gap-3">
          <span className={SHEET_LABEL}>Eventos Históricos Registrados</span>
          <ul aria-label="Eventos Históricos Registrados" className="flex flex-col gap-2">
            {events.map((event) => (
              <li key={event.id} className="rounded-2xl border border-[#2b303b] bg-[#1f232b]/60 px-4 py-3">
                <div className="flex items-center justify-between gap-3">
                  <span className="text-[10px] font-black tracking-widest text-slate-500 uppercase">
                    {event.event_date || 'Fecha Indeterminada'}
                  </span>
                  <SheetBadge label="Evento" color="blue" />
                </div>
                <p className="mt-1 text-sm font-bold text-white">{event.title}</p>
                {event.description && (
                  <p className="mt-1 text-xs text-slate-400 italic">&ldquo;{event.description}&rdquo;</p>
                )}
              </li>
            ))}
          </ul>
        </div>
        <TextAreaField
          label="Notas de Trasfondo & Secretos"
          icon={BookOpen}
          value={metadata.lore.historical_context}
          onChange={(historical_context) => patchGroup(context, 'lore', { historical_context })}
          placeholder="Escribe la historia profunda, leyendas olvidadas o secretos que solo el narrador conoce..."
          rows={8}
        />
      </div>
    </SheetCard>
  );
}

export function LoreTab({ context }: { context: LocationContext }) {
  const { lore } = context.metadata;
  const { color } = context;
  const set = (patch: Partial<LocationLore>) => patchGroup(context, 'lore', patch);
  const milestones = list<Milestone>(lore.milestones);
  const pois = list<PointOfInterest>(lore.pois);
  const routes = list<string>(lore.routes);
  const editMilestone = (index: number, patch: Partial<Milestone>) =>
    set({ milestones: milestones.map((entry, position) => (position === index ? { ...entry, ...patch } : entry)) });
  const editPoi = (index: number, patch: Partial<PointOfInterest>) =>
    set({ pois: pois.map((entry, position) => (position === index ? { ...entry, ...patch } : entry)) });
  const without = <T,>(items: T[], index: number) => items.filter((_, position) => position !== index);
  return (
    <div className="flex flex-col gap-6">
      <div className="grid grid-cols-1 gap-6 xl:grid-cols-2">
        <QuickListCard
          text={QUICK_LISTS.milestones}
          icon={Flag}
          color={color}
          items={milestones}
          onAdd={(event) => set({ milestones: [...milestones, { id: Date.now(), event, date: 'Desconocido' }] })}
          onRemove={(index) => set({ milestones: without(milestones, index) })}
          renderItem={(milestone, index) => (
            <div className="flex flex-col gap-1">
              <span className="text-sm font-bold text-white">{milestone.event}</span>
              <input
                aria-label={`Fecha de ${milestone.event}`}
                value={milestone.date ?? ''}
                placeholder="Época / Año..."
                onChange={(event) => editMilestone(index, { date: event.target.value })}
                className={cn(INLINE_INPUT, 'text-xs text-slate-400')}
              />
            </div>
          )}
        />
        <QuickListCard
          text={QUICK_LISTS.pois}
          icon={MapPinned}
          color={color}
          items={pois}
          onAdd={(name) => set({ pois: [...pois, { id: Date.now(), name, description: '' }] })}
          onRemove={(index) => set({ pois: without(pois, index) })}
          renderItem={(poi, index) => (
            <div className="flex flex-col gap-1">
              <input
                aria-label="Nombre del punto de interés"
                value={poi.name ?? ''}
                onChange={(event) => editPoi(index, { name: event.target.value })}
                className={cn(INLINE_INPUT, 'font-bold text-white')}
              />
              <input
                aria-label={`Descripción de ${poi.name}`}
                value={poi.description ?? ''}
                placeholder="Breve descripción..."
                onChange={(event) => editPoi(index, { description: event.target.value })}
                className={cn(INLINE_INPUT, 'text-xs text-slate-400')}
              />
            </div>
          )}
        />
      </div>
      <ChronicleCard context={context} />
      <QuickListCard
        text={QUICK_LISTS.routes}
        icon={Swords}
        color={color}
        items={routes}
        onAdd={(route) => set({ routes: [...routes, route] })}
        onRemove={(index) => set({ routes: without(routes, index) })}
        renderItem={(route) => (
          <span className="flex items-center gap-2 text-sm text-slate-200">
            <Route size={14} className="shrink-0 text-slate-500" />
            {route}
          </span>
        )}
      >
        <div className="mt-5">
          <TextAreaField
            label="Descripción de Conflictos"
            value={lore.conflicts}
            onChange={(conflicts) => set({ conflicts })}
            placeholder="Describe las luchas por el control, tensiones entre facciones o peligros de los caminos..."
            rows={3}
          />
        </div>
      </QuickListCard>
    </div>
  );
}

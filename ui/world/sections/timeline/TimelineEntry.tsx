import { Baby, Flag, History, Pencil, Scroll, Skull, Star, Swords, Trash2, TriangleAlert } from 'lucide-react';
import { m } from 'motion/react';
import type { TimelineEvent } from '../../../data/types';
import { cn } from '../../../shared/cn';
import { eventMetadata } from './timeline';

const TYPE_ICONS = {
  Nacimiento: Baby,
  Fallecimiento: Skull,
  Batalla: Swords,
  'Tratado / Pacto': Scroll,
  Desastre: TriangleAlert,
} as const;

export const typeIcon = (type: string | null | undefined) => TYPE_ICONS[type as keyof typeof TYPE_ICONS] ?? Flag;

interface TimelineEntryProps {
  event: TimelineEvent;
  /** Position in the shown list: even entries have their card right of the line on wide screens. */
  index: number;
  onEdit: (event: TimelineEvent) => void;
  onDelete: (id: number) => void;
}

/** The letters of the event's non-empty lists. */
export function EventLists({ event }: { event: TimelineEvent }) {
  const { participants, locations, factions } = eventMetadata(event);
  const letters: Array<[string, string, number]> = [
    ['P', 'Personajes', participants.length],
    ['L', 'Ubicaciones', locations.length],
    ['F', 'Facciones', factions.length],
  ];
  return (
    <span className="flex gap-1">
      {letters
        .filter(([, , count]) => count > 0)
        .map(([letter, title]) => (
          <span
            key={letter}
            title={title}
            className="flex size-5 items-center justify-center rounded-md bg-purple-500/15 text-[10px] font-black text-purple-300"
          >
            {letter}
          </span>
        ))}
    </span>
  );
}

/** One event of the vertical timeline, or the banner of an era. */
export function TimelineEntry({ event, index, onEdit, onDelete }: TimelineEntryProps) {
  const reveal = {
    initial: { opacity: 0, y: 24 },
    whileInView: { opacity: 1, y: 0 },
    viewport: { once: true },
  } as const;

  if (event.type === 'Era / Período') {
    return (
      <m.div
        {...reveal}
        data-testid="timeline-era"
        className="relative z-10 flex flex-wrap items-center gap-4 rounded-3xl border border-purple-500/30 bg-[#14101c] p-6"
      >
        <History size={28} className="shrink-0 text-purple-400" />
        <div className="min-w-0 flex-1">
          <h3 className="font-display text-2xl font-bold text-white">{event.title}</h3>
          <p className="text-[10px] font-black tracking-[0.2em] text-purple-300/70 uppercase">
            {event.event_date || 'INICIO DE ERA'}
          </p>
        </div>
        <button
          type="button"
          onClick={() => onEdit(event)}
          className="flex items-center gap-2 rounded-xl border border-purple-500/30 px-4 py-2 text-xs font-bold text-purple-200 hover:bg-purple-500/20"
        >
          <Pencil size={14} /> Editar Definición de Era
        </button>
      </m.div>
    );
  }

  const { significance } = eventMetadata(event);
  const critical = significance === 'Crítico';
  const right = index % 2 === 0;
  const Icon = typeIcon(event.type);
  return (
    <m.div
      {...reveal}
      data-testid="timeline-entry"
      className="relative grid grid-cols-1 gap-2 pl-12 @2xl:grid-cols-2 @2xl:gap-16 @2xl:pl-0"
    >
      <span
        aria-hidden
        className={cn(
          'absolute top-6 left-4 -translate-x-1/2 rounded-full border-4 border-background @2xl:left-1/2',
          critical ? 'size-6 bg-amber-400 shadow-[0_0_16px_rgba(251,191,36,0.6)]' : 'size-4 bg-purple-500',
        )}
      />
      <p
        className={cn(
          'self-center text-xs font-black tracking-[0.2em] text-purple-300/80 uppercase',
          right ? '@2xl:order-1 @2xl:text-right' : '@2xl:order-2',
        )}
      >
        {event.event_date || 'S/F'}
      </p>
      <article
        aria-label={event.title}
        onClick={() => onEdit(event)}
        className={cn(
          'group relative cursor-pointer rounded-3xl border bg-[#14161a] p-5 transition-colors hover:border-purple-500/40',
          critical ? 'border-amber-400/40' : 'border-[#2b303b]',
          right ? '@2xl:order-2' : '@2xl:order-1',
        )}
      >
        <header className="mb-2 flex items-center gap-2 text-[10px] font-black tracking-widest text-purple-300 uppercase">
          <Icon size={14} /> {event.type || 'Evento Histórico'}
          {critical && (
            <span className="ml-auto flex items-center gap-1 rounded-full bg-amber-400/15 px-2 py-0.5 text-amber-300">
              <Star size={10} /> Crítico
            </span>
          )}
        </header>
        <h3 className="text-lg font-bold text-white">{event.title}</h3>
        <p className="mt-1 line-clamp-3 text-sm text-slate-400">
          {event.description || 'Sin descripción de los hechos...'}
        </p>
        <footer className="mt-4 flex items-center gap-3 text-[10px] font-bold tracking-wider text-slate-500 uppercase">
          <EventLists event={event} />
          <span>{significance || 'Normal'}</span>
        </footer>
        <button
          type="button"
          aria-label="Eliminar"
          title="Eliminar"
          onClick={(click) => {
            click.stopPropagation();
            onDelete(event.id);
          }}
          className="absolute right-3 bottom-3 rounded-xl p-2 text-slate-500 opacity-0 transition-all group-hover:opacity-100 hover:bg-red-500/15 hover:text-red-400 focus-visible:opacity-100"
        >
          <Trash2 size={16} />
        </button>
      </article>
    </m.div>
  );
}

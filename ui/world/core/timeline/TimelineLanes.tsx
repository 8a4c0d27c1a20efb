import type { TimelineEvent } from '../../../data/types';
import { eventMetadata, inLane, type TimelineLane } from './timeline';

interface TimelineLanesProps {
  events: readonly TimelineEvent[];
  /** The lanes on, in the order they were turned on. */
  lanes: readonly TimelineLane[];
  onEdit: (event: TimelineEvent) => void;
}

const DOTS = [
  ['participants', 'Protagonistas', 'bg-emerald-400'],
  ['factions', 'Facciones', 'bg-purple-400'],
  ['locations', 'Ubicaciones', 'bg-amber-400'],
] as const;

/** One column per lane on, holding the shown events that belong to it. */
export function TimelineLanes({ events, lanes, onEdit }: TimelineLanesProps) {
  return (
    <div className="flex gap-4 overflow-x-auto pb-4">
      {lanes.map((lane) => (
        <section key={lane} aria-label={lane} className="flex w-72 shrink-0 flex-col gap-3">
          <h3 className="text-xs font-black tracking-[0.2em] text-purple-300 uppercase">{lane}</h3>
          {events
            .filter((event) => inLane(event, lane))
            .map((event) => {
              const metadata = eventMetadata(event);
              return (
                <article
                  key={event.id}
                  aria-label={event.title}
                  onClick={() => onEdit(event)}
                  className="cursor-pointer rounded-2xl border border-[#2b303b] bg-[#14161a] p-4 transition-colors hover:border-purple-500/40"
                >
                  <p className="text-[10px] font-black tracking-widest text-purple-300/80 uppercase">
                    {event.event_date || 'S/F'} · {event.type || 'Evento Histórico'}
                  </p>
                  <h4 className="mt-1 font-bold text-white">{event.title}</h4>
                  {event.description && <p className="mt-1 line-clamp-2 text-xs text-slate-400">{event.description}</p>}
                  <div className="mt-3 flex gap-1.5">
                    {DOTS.filter(([key]) => metadata[key].length > 0).map(([key, title, color]) => (
                      <span key={key} title={title} className={`size-2 rounded-full ${color}`} />
                    ))}
                  </div>
                </article>
              );
            })}
        </section>
      ))}
    </div>
  );
}

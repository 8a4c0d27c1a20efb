import { useMemo, useRef } from 'react';
import type { TimelineEvent } from '../../../data/types';
import { useWindowList, type ListShape, type RowMeasure } from '../../../shared/virtual';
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

/** A lane's cards: drawn whole up to 30, 12 px apart. */
const LANE_ROWS: ListShape = { estimate: 120, gap: 12, drawWholeUpTo: 30 };

interface LaneCardProps {
  event: TimelineEvent;
  onEdit: (event: TimelineEvent) => void;
  measure: RowMeasure | undefined;
}

function LaneCard({ event, onEdit, measure }: LaneCardProps) {
  const metadata = eventMetadata(event);
  return (
    <article
      {...measure}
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
}

/** One lane's column; a long lane draws only the cards near the screen. */
function LaneColumn({ lane, events, onEdit }: { lane: TimelineLane } & Omit<TimelineLanesProps, 'lanes'>) {
  const list = useRef<HTMLDivElement>(null);
  const inThisLane = useMemo(() => events.filter((event) => inLane(event, lane)), [events, lane]);
  const { drawn, before, after, measure } = useWindowList(list, inThisLane.length, LANE_ROWS);
  return (
    <section aria-label={lane} className="flex w-72 shrink-0 flex-col gap-3">
      <h3 className="text-xs font-black tracking-[0.2em] text-purple-300 uppercase">{lane}</h3>
      <div ref={list} className="flex flex-col gap-3" style={{ paddingTop: before, paddingBottom: after }}>
        {drawn.map((index) => {
          const event = inThisLane[index]!;
          return <LaneCard key={event.id} event={event} onEdit={onEdit} measure={measure(index)} />;
        })}
      </div>
    </section>
  );
}

/** One column per lane on, holding the shown events that belong to it. */
export function TimelineLanes({ events, lanes, onEdit }: TimelineLanesProps) {
  return (
    <div className="flex gap-4 overflow-x-auto pb-4">
      {lanes.map((lane) => (
        <LaneColumn key={lane} lane={lane} events={events} onEdit={onEdit} />
      ))}
    </div>
  );
}

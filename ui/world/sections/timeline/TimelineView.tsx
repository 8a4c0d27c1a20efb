import { History, Zap } from 'lucide-react';
import { AnimatePresence, m } from 'motion/react';
import { useMemo, useRef, useState } from 'react';
import type { TimelineEvent } from '../../../data/types';
import { cn } from '../../../shared/cn';
import { useWindowList, type ListShape } from '../../../shared/virtual';
import { EncyclopediaSheet } from '../../pattern/EncyclopediaSheet';
import { SectionEmpty, SectionHeader, SectionSearch } from '../../pattern/SectionParts';
import type { EncyclopediaSectionProps } from '../../pattern/types';
import { useEncyclopediaSection } from '../../pattern/useEncyclopediaSection';
import {
  bannerLines,
  checkTimeline,
  TIMELINE_LANES,
  toggleLane,
  type TimelineIssue,
  type TimelineLane,
} from './timeline';
import { TimelineEntry } from './TimelineEntry';
import { TimelineLanes } from './TimelineLanes';
import { TIMELINE_SECTION } from './timelineSection';

type Mode = 'classic' | 'lanes';

/** The vertical timeline's entries: drawn whole up to 30 (more than a large screen shows), 40 px apart. */
const TIMELINE_ROWS: ListShape = { estimate: 170, gap: 40, drawWholeUpTo: 30 };

interface VerticalTimelineProps {
  events: readonly TimelineEvent[];
  onEdit: (event: TimelineEvent) => void;
  onDelete: (id: number) => void;
}

/** The events one under the other along the line; a long timeline draws only the entries near the screen. */
function VerticalTimeline({ events, onEdit, onDelete }: VerticalTimelineProps) {
  const list = useRef<HTMLDivElement>(null);
  const { drawn, before, after, measure } = useWindowList(list, events.length, TIMELINE_ROWS);
  return (
    <div className="relative py-4">
      <span aria-hidden className="absolute top-0 bottom-0 left-4 w-px bg-purple-500/25 @2xl:left-1/2" />
      <div ref={list} className="flex flex-col gap-10" style={{ paddingTop: before, paddingBottom: after }}>
        {drawn.map((index) => {
          const event = events[index]!;
          return (
            <div key={event.id} {...measure(index)}>
              <TimelineEntry event={event} index={index} onEdit={onEdit} onDelete={onDelete} />
            </div>
          );
        })}
      </div>
    </div>
  );
}

/** "Advertencia del Arquitecto": the first three issues of the check and how many more there are. */
function TimelineBanner({ issues }: { issues: readonly TimelineIssue[] }) {
  const { shown, more } = bannerLines(issues);
  return (
    <AnimatePresence>
      {issues.length > 0 && (
        <m.section
          role="alert"
          initial={{ height: 0, opacity: 0 }}
          animate={{ height: 'auto', opacity: 1 }}
          exit={{ height: 0, opacity: 0 }}
          className="overflow-hidden rounded-3xl border border-amber-500/30 bg-amber-500/5"
        >
          <div className="flex flex-col gap-2 p-5">
            <h3 className="flex items-center gap-2 text-xs font-black tracking-[0.2em] text-amber-300 uppercase">
              <Zap size={16} /> Advertencia del Arquitecto
            </h3>
            {shown.map((issue, index) => (
              <p key={index} className="flex items-center gap-2 text-sm text-slate-300">
                <span
                  className={cn(
                    'size-2 shrink-0 rounded-full',
                    issue.type === 'error' ? 'bg-red-500' : 'bg-amber-400 shadow-[0_0_8px_rgba(251,191,36,0.7)]',
                  )}
                />
                <span>
                  <strong className="font-bold text-white">
                    {issue.type === 'error' ? 'Conflicto Crítico: ' : 'Inconsistencia: '}
                  </strong>
                  {issue.message}
                </span>
              </p>
            ))}
            {more > 0 && (
              <p className="text-xs text-amber-200/70 italic">+{more} inconsistencias más en el tejido temporal...</p>
            )}
          </div>
        </m.section>
      )}
    </AnimatePresence>
  );
}

/** The timeline section: the check's banner, the vertical or lanes view of the events, and the event dialog. */
export function TimelineView(props: EncyclopediaSectionProps) {
  const section = useEncyclopediaSection(TIMELINE_SECTION, props);
  const [mode, setMode] = useState<Mode>('classic');
  const [lanes, setLanes] = useState<TimelineLane[]>(['Global']);
  const characters = props.allCharacters;
  const issues = useMemo(() => checkTimeline(section.rows, characters ?? []), [section.rows, characters]);
  const { list } = TIMELINE_SECTION;
  const modeButton = (id: Mode, label: string) => (
    <button
      type="button"
      aria-pressed={mode === id}
      onClick={() => setMode(id)}
      className={cn(
        'rounded-xl px-4 py-2 text-xs font-bold transition-colors',
        mode === id ? 'bg-purple-600 text-white' : 'text-text-primary/60 hover:text-white',
      )}
    >
      {label}
    </button>
  );

  return (
    <div className="@container mx-auto flex max-w-7xl flex-col gap-6">
      <SectionHeader
        title={list.title}
        subtitle={list.subtitle}
        onBack={props.onBack}
        newButton={list.newButton}
        onNew={section.openNew}
        accent={list.accent}
      />
      <div className="flex flex-wrap items-center gap-3">
        <div className="flex rounded-2xl border border-glass-border p-1">
          {modeButton('classic', 'Vista Vertical')}
          {modeButton('lanes', 'Multicarril (Beta)')}
        </div>
        {mode === 'lanes' && (
          <div className="flex flex-wrap items-center gap-2">
            <span className="text-xs font-bold text-text-primary/50">Carriles:</span>
            {TIMELINE_LANES.map((lane) => (
              <button
                key={lane}
                type="button"
                aria-pressed={lanes.includes(lane)}
                onClick={() => setLanes((active) => toggleLane(active, lane))}
                className={cn(
                  'rounded-full border px-3 py-1 text-xs font-bold transition-colors',
                  lanes.includes(lane)
                    ? 'border-purple-500 bg-purple-500/20 text-purple-200'
                    : 'border-glass-border text-text-primary/50 hover:text-white',
                )}
              >
                {lane}
              </button>
            ))}
          </div>
        )}
      </div>
      <TimelineBanner issues={issues} />
      <SectionSearch value={section.search} onChange={section.setSearch} placeholder={list.searchPlaceholder} />
      {mode === 'lanes' ? (
        <TimelineLanes events={section.shown} lanes={lanes} onEdit={section.openEdit} />
      ) : section.shown.length > 0 ? (
        <VerticalTimeline events={section.shown} onEdit={section.openEdit} onDelete={section.requestDelete} />
      ) : (
        <SectionEmpty icon={History} text={list.emptyText} />
      )}
      <EncyclopediaSheet definition={TIMELINE_SECTION} props={props} rows={section.rows} {...section.sheet} />
    </div>
  );
}

import { Check, type LucideIcon } from 'lucide-react';
import type { Novel } from '../data/types';
import { makeOriginal, toggleLinked } from './sagaAssignment';
import { SheetCard } from './SheetCard';

/** Whole class names per hue, so that the style sheet holds them. */
const HUES = {
  blue: {
    icon: 'text-blue-400',
    row: 'border-blue-500/30 bg-blue-500/10',
    box: 'border-blue-500 bg-blue-500 text-white',
    ring: 'peer-focus-visible:ring-blue-500',
    marker: 'text-blue-400',
    button: 'hover:border-blue-500/50 hover:text-blue-300',
  },
  purple: {
    icon: 'text-purple-400',
    row: 'border-purple-500/30 bg-purple-500/10',
    box: 'border-purple-500 bg-purple-500 text-white',
    ring: 'peer-focus-visible:ring-purple-500',
    marker: 'text-purple-400',
    button: 'hover:border-purple-500/50 hover:text-purple-300',
  },
} as const;

interface SagaAssignmentPanelProps {
  title: string;
  icon?: LucideIcon;
  description?: string;
  /** Written under the home novel. */
  homeMarker: string;
  novels: readonly Pick<Novel, 'id' | 'title'>[];
  homeNovelId: number | null | undefined;
  sagaList: readonly number[];
  onHomeNovelChange: (novelId: number) => void;
  onSagaListChange: (list: number[]) => void;
  hue?: keyof typeof HUES;
}

/** One tick box per novel: the home novel is fixed, the others link the record into their novel. */
export function SagaAssignmentPanel({
  title,
  icon,
  description,
  homeMarker,
  novels,
  homeNovelId,
  sagaList,
  onHomeNovelChange,
  onSagaListChange,
  hue = 'blue',
}: SagaAssignmentPanelProps) {
  const home = homeNovelId ?? null;
  const tone = HUES[hue];
  return (
    <SheetCard icon={icon} title={title} iconColor={tone.icon}>
      {description && <p className="mb-4 text-xs text-slate-500">{description}</p>}
      <ul className="flex max-h-[150px] flex-col gap-1.5 overflow-y-auto pr-1">
        {novels.map((novel) => {
          const isHome = novel.id === home;
          const linked = sagaList.includes(novel.id);
          const ticked = isHome || linked;
          return (
            <li
              key={novel.id}
              className={`flex items-center gap-3 rounded-xl border px-3 py-2 transition-colors ${
                ticked ? tone.row : 'border-transparent hover:bg-white/5'
              }`}
            >
              <label className="flex min-w-0 flex-1 cursor-pointer items-center gap-3">
                <input
                  type="checkbox"
                  className="peer sr-only"
                  checked={ticked}
                  disabled={isHome}
                  onChange={(event) => onSagaListChange(toggleLinked(sagaList, novel.id, event.target.checked))}
                />
                <span
                  aria-hidden
                  className={`flex size-4 shrink-0 items-center justify-center rounded border peer-focus-visible:ring-2 ${tone.ring} ${
                    ticked ? tone.box : 'border-slate-600'
                  }`}
                >
                  {ticked && <Check size={12} />}
                </span>
                <span className="min-w-0">
                  <span className="block truncate text-xs font-bold text-slate-200">{novel.title}</span>
                  {isHome && (
                    <span className={`block text-[9px] font-black tracking-widest uppercase ${tone.marker}`}>
                      {homeMarker}
                    </span>
                  )}
                </span>
              </label>
              {linked && !isHome && (
                <button
                  type="button"
                  title="Establecer como proyecto original"
                  onClick={() => {
                    const next = makeOriginal({ home, list: [...sagaList] }, novel.id);
                    onHomeNovelChange(novel.id);
                    onSagaListChange(next.list);
                  }}
                  className={`shrink-0 rounded-md border border-white/10 px-2 py-0.5 text-[9px] font-bold text-slate-400 transition-colors ${tone.button}`}
                >
                  Hacer Original
                </button>
              )}
            </li>
          );
        })}
      </ul>
    </SheetCard>
  );
}

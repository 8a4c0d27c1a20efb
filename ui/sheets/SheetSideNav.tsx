// The side column of a full-window sheet: the picture, the record's project
// and a line under it, the tabs, and " VOLVER" at the foot. The character
// sheet draws it in blue; an encyclopedia sheet in its section's colour.

import { ChevronLeft, type LucideIcon } from 'lucide-react';
import { m } from 'motion/react';
import type { ReactNode } from 'react';
import { cn } from '../shared/cn';

export interface SheetNavTab<T extends string> {
  id: T;
  label: string;
  icon: LucideIcon;
}

interface SheetSideNavProps<T extends string> {
  picture: ReactNode;
  /** The project line: the label and the home novel's title. */
  project: string;
  subtitle: ReactNode;
  /** The heading over the tabs. */
  caption: string;
  tabs: readonly SheetNavTab<T>[];
  activeTab: T | undefined;
  onTab: (tab: T) => void;
  onBack: () => void;
  /** The section's colour (#rrggbb) for the project line and the active tab; blue without one. */
  accent?: string;
  /** Slides in from the left as the sheet opens. */
  slideIn?: boolean;
}

const ASIDE = 'flex w-64 shrink-0 flex-col overflow-y-auto border-r border-[#2b303b] bg-[#0f1114] p-6';

export function SheetSideNav<T extends string>(props: SheetSideNavProps<T>) {
  const { picture, project, subtitle, caption, tabs, activeTab, onTab, onBack, accent } = props;
  const content = (
    <>
      {picture}
      <p
        className={cn(
          'mt-4 shrink-0 truncate text-[10px] font-black tracking-[0.2em] uppercase',
          !accent && 'text-blue-400',
        )}
        style={accent ? { color: accent } : undefined}
      >
        {project}
      </p>
      <p className="mt-1 text-xs text-slate-500">{subtitle}</p>
      <span className="mt-8 mb-3 text-[10px] font-black tracking-[0.2em] text-slate-600 uppercase">{caption}</span>
      <nav className="flex flex-col gap-1">
        {tabs.map(({ id, label, icon: Icon }) => {
          const active = id === activeTab;
          return (
            <button
              key={id}
              type="button"
              aria-current={active ? 'page' : undefined}
              onClick={() => onTab(id)}
              style={active && accent ? { color: accent, backgroundColor: `${accent}10` } : undefined}
              className={cn(
                'flex items-center gap-3 rounded-xl px-4 py-3 text-left text-sm font-bold transition-colors',
                !active && 'text-slate-500 hover:bg-white/5 hover:text-white',
                active && !accent && 'bg-blue-500/15 text-blue-300',
              )}
            >
              <Icon size={16} className="shrink-0" /> {label}
            </button>
          );
        })}
      </nav>
      <button
        type="button"
        onClick={onBack}
        className="mt-auto flex shrink-0 items-center justify-center gap-2 rounded-xl border border-[#2b303b] px-4 py-3 text-xs font-black tracking-widest text-slate-400 hover:border-white/20 hover:text-white"
      >
        <ChevronLeft size={16} /> VOLVER
      </button>
    </>
  );
  return props.slideIn ? (
    <m.aside initial={{ x: -64, opacity: 0 }} animate={{ x: 0, opacity: 1 }} className={ASIDE}>
      {content}
    </m.aside>
  ) : (
    <aside className={ASIDE}>{content}</aside>
  );
}

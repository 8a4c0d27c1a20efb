// Small pieces the three tabs of the chapter sidebar share.

import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';

export const fieldClass =
  'w-full rounded-xl border border-white/5 bg-black/20 px-3 py-2 text-sm text-text-primary outline-none placeholder:text-text-primary/25 focus:border-brand/40';

/** A section of the details tab: a small heading (with its icon) above its controls. */
export function SidebarSection(props: { title: string; icon: LucideIcon; action?: ReactNode; children: ReactNode }) {
  const Icon = props.icon;
  return (
    <section className="flex flex-col gap-2">
      <div className="flex items-center justify-between gap-2">
        <h4 className="flex items-center gap-1.5 text-[10px] font-bold tracking-widest text-text-primary/50 uppercase">
          <Icon size={12} className="text-brand" />
          {props.title}
        </h4>
        {props.action}
      </div>
      {props.children}
    </section>
  );
}

/** The framed box at the top of the assistant and lexicon tabs. */
export function IntroBox(props: { title: string; icon: LucideIcon; children: ReactNode }) {
  const Icon = props.icon;
  return (
    <div className="rounded-2xl border border-brand/20 bg-brand/5 p-4">
      <h4 className="flex items-center gap-1.5 text-sm font-bold text-white">
        <Icon size={14} className="text-brand" />
        {props.title}
      </h4>
      <p className="mt-1 text-xs leading-relaxed text-text-primary/50">{props.children}</p>
    </div>
  );
}

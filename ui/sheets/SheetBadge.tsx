import type { LucideIcon } from 'lucide-react';

const HUES = {
  blue: 'bg-blue-500/10 text-blue-300 border-blue-500/20',
  emerald: 'bg-emerald-500/10 text-emerald-300 border-emerald-500/20',
  purple: 'bg-purple-500/10 text-purple-300 border-purple-500/20',
  amber: 'bg-amber-500/10 text-amber-300 border-amber-500/20',
  rose: 'bg-rose-500/10 text-rose-300 border-rose-500/20',
  cyan: 'bg-cyan-500/10 text-cyan-300 border-cyan-500/20',
  indigo: 'bg-indigo-500/10 text-indigo-300 border-indigo-500/20',
} as const;

/** A named hue of the sheet palette; any other name is drawn blue. */
export const hueClasses = (color: string): string => HUES[color as keyof typeof HUES] ?? HUES.blue;

export function SheetBadge({
  label,
  color = 'blue',
  icon: Icon,
}: {
  label: string;
  color?: string;
  icon?: LucideIcon;
}) {
  return (
    <span
      className={`inline-flex items-center gap-1.5 rounded-full border px-3 py-1 text-[9px] font-black tracking-widest uppercase ${hueClasses(color)}`}
    >
      {Icon && <Icon size={12} />}
      {label}
    </span>
  );
}

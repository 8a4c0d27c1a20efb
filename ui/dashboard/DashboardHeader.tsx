import { Pencil, Zap } from 'lucide-react';
import { m } from 'motion/react';
import { cn } from '../shared/cn';
import type { StreakBadgeLook } from './streak';

export function StreakBadge({ streak, look }: { streak: number; look: StreakBadgeLook }) {
  if (look === 'hidden') return null;
  const lit = look === 'lit';
  return (
    <span
      data-testid="streak-badge"
      data-look={look}
      className={cn(
        'inline-flex items-center gap-1.5 rounded-full border px-3 py-1 text-sm font-bold',
        lit
          ? 'border-orange-400/60 text-orange-400 shadow-[0_0_16px_rgba(251,146,60,0.45)]'
          : 'border-white/10 text-text-primary/40',
      )}
    >
      <Zap size={16} fill={lit ? 'currentColor' : 'none'} />
      {streak} racha
    </span>
  );
}

interface DailyProgressProps {
  words: number;
  goal: number;
  onEditGoal: () => void;
}

/** Today's words against the goal; the bar never passes its track. */
export function DailyProgress({ words, goal, onEditGoal }: DailyProgressProps) {
  const percent = goal > 0 ? Math.min(100, (words / goal) * 100) : 100;
  return (
    <div className="w-full max-w-sm">
      <p className="text-xs font-bold tracking-wider text-text-primary/50 uppercase">Progreso Diario</p>
      <div className="group mt-1 flex items-center gap-2">
        <p data-testid="daily-progress" className="text-sm text-text-primary/80">
          {words} / {goal} palabras
        </p>
        <button
          type="button"
          aria-label="Editar meta diaria"
          title="Editar meta diaria"
          onClick={onEditGoal}
          className="rounded-md p-1 text-text-primary/40 opacity-0 transition-opacity group-hover:opacity-100 hover:text-brand focus-visible:opacity-100"
        >
          <Pencil size={14} />
        </button>
      </div>
      <div className="mt-2 h-2 overflow-hidden rounded-full bg-white/10">
        <m.div
          data-testid="daily-bar"
          className="h-full rounded-full bg-brand"
          initial={{ width: 0 }}
          animate={{ width: `${percent}%` }}
          transition={{ duration: 1 }}
        />
      </div>
    </div>
  );
}

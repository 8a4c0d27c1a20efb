import { BookOpen, Spline } from 'lucide-react';
import { counted } from '../../../shared/formats';

/** Bottom right: how many chapters and relations the novel has. */
export function BoardCounters({ chapters, relations }: { chapters: number; relations: number }) {
  return (
    <div
      data-canvas-control
      className="pointer-events-none absolute right-4 bottom-4 z-10 flex gap-2 text-[11px] font-semibold text-text-primary/60"
    >
      <span
        data-testid="plot-chapter-count"
        className="flex items-center gap-1.5 rounded-lg border border-white/10 bg-[#16181d]/90 px-2.5 py-1.5"
      >
        <BookOpen size={12} />
        {counted(chapters, 'Capítulo', 'Capítulos')}
      </span>
      <span
        data-testid="plot-relation-count"
        className="flex items-center gap-1.5 rounded-lg border border-white/10 bg-[#16181d]/90 px-2.5 py-1.5"
      >
        <Spline size={12} />
        {counted(relations, 'Conexión', 'Conexiones')}
      </span>
    </div>
  );
}

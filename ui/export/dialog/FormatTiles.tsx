import { BookOpen, FileText, FileType, Hash, Type, type LucideIcon } from 'lucide-react';
import { cn } from '../../shared/cn';
import type { ExportFormat } from '../types';

interface Tile {
  format: ExportFormat;
  icon: LucideIcon;
  lines: [string, string];
  /** Colours of the chosen tile. */
  chosen: string;
}

const TILES: readonly Tile[] = [
  {
    format: 'pdf',
    icon: FileText,
    lines: ['PDF', 'Estándar'],
    chosen: 'border-blue-500 bg-blue-500 text-white shadow-blue-500/30',
  },
  {
    format: 'docx',
    icon: FileType,
    lines: ['Word', '(DOCX)'],
    chosen: 'border-purple-500 bg-purple-500 text-white shadow-purple-500/30',
  },
  {
    format: 'epub',
    icon: BookOpen,
    lines: ['E-Book', '(EPUB)'],
    chosen: 'border-emerald-500 bg-emerald-500 text-white shadow-emerald-500/30',
  },
  {
    format: 'txt',
    icon: Type,
    lines: ['Texto', 'Plano (.txt)'],
    chosen: 'border-slate-200 bg-slate-200 text-black shadow-slate-200/20',
  },
  {
    format: 'md',
    icon: Hash,
    lines: ['Markdown', '(.md)'],
    chosen: 'border-orange-500 bg-orange-500 text-white shadow-orange-500/30',
  },
];

interface FormatTilesProps {
  value: ExportFormat;
  onChange: (format: ExportFormat) => void;
}

/** The five formats as tiles in three columns; the chosen one takes its colour. */
export function FormatTiles({ value, onChange }: FormatTilesProps) {
  return (
    <div role="radiogroup" aria-label="Formato" className="grid grid-cols-3 gap-3">
      {TILES.map(({ format, icon: Icon, lines, chosen }) => {
        const active = format === value;
        return (
          <button
            key={format}
            type="button"
            role="radio"
            aria-checked={active}
            onClick={() => onChange(format)}
            className={cn(
              'flex flex-col items-center gap-1 rounded-2xl border px-2 py-2.5 text-center transition-all',
              active
                ? cn('shadow-lg', chosen)
                : 'border-[#2b303b] bg-white/[0.03] text-text-primary/60 hover:border-white/20 hover:text-white',
            )}
          >
            <Icon size={22} className={active && format === 'txt' ? 'text-black' : undefined} />
            <span className="text-xs leading-tight font-bold">
              {lines[0]}
              <br />
              <span className="font-medium opacity-80">{lines[1]}</span>
            </span>
          </button>
        );
      })}
    </div>
  );
}

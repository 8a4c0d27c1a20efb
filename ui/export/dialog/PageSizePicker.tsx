import { cn } from '../../shared/cn';
import type { ExportPageSize } from '../types';

const SIZES: readonly { size: ExportPageSize; label: string; hint: string }[] = [
  { size: 'letter', label: 'Tamaño Carta (8.5" x 11")', hint: 'Formato estándar para documentos compartibles.' },
  { size: 'novel', label: 'Formato Novela (6" x 9")', hint: 'Ajusta márgenes y tipografía para impresión directa.' },
];

interface PageSizePickerProps {
  value: ExportPageSize;
  onChange: (size: ExportPageSize) => void;
}

/** The two print sizes as segment buttons, with a line about the chosen one. */
export function PageSizePicker({ value, onChange }: PageSizePickerProps) {
  return (
    <div>
      <div
        role="radiogroup"
        aria-label="Dimensiones de Impresión"
        className="grid grid-cols-2 gap-2 rounded-2xl border border-[#2b303b] bg-white/[0.03] p-1"
      >
        {SIZES.map(({ size, label }) => (
          <button
            key={size}
            type="button"
            role="radio"
            aria-checked={size === value}
            onClick={() => onChange(size)}
            className={cn(
              'rounded-xl px-3 py-2 text-xs font-bold transition-colors',
              size === value
                ? 'bg-brand text-white shadow-lg shadow-brand/20'
                : 'text-text-primary/60 hover:text-white',
            )}
          >
            {label}
          </button>
        ))}
      </div>
      <p className="mt-2 text-xs text-text-primary/50">{SIZES.find((entry) => entry.size === value)?.hint}</p>
    </div>
  );
}

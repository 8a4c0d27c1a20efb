import { Network } from 'lucide-react';
import type { ReactNode } from 'react';
import { SHEET_INPUT, SHEET_LABEL } from '../look';

export interface ParentKind {
  /** The parent_type stored for this kind. */
  type: string;
  label: string;
  /** The records offered as parent of this kind, by name. */
  options: readonly { id: number; name: string }[];
}

interface ParentPickerProps {
  label: string;
  /** A hint under the selectors. */
  children?: ReactNode;
  kinds: readonly ParentKind[];
  parentType: string | null | undefined;
  parentId: number | null | undefined;
  /** Both columns at once: a new kind clears the parent. */
  onChange: (patch: { parent_type: string | null; parent_id: number | null }) => void;
}

/** The superior of a record, under its label: its kind ("-- Tipo --" for none), then the record of that kind. */
export function ParentPicker({ label, children, kinds, parentType, parentId, onChange }: ParentPickerProps) {
  const kind = kinds.find((candidate) => candidate.type === parentType);
  return (
    <div className="flex flex-col gap-2">
      <span className={`${SHEET_LABEL} flex items-center gap-2`}>
        <Network size={12} /> {label}
      </span>
      <div className="grid grid-cols-1 gap-3 sm:grid-cols-2">
        <select
          aria-label="Tipo de superior"
          value={kind?.type ?? ''}
          onChange={(event) => onChange({ parent_type: event.target.value || null, parent_id: null })}
          className={SHEET_INPUT}
        >
          <option value="">-- Tipo --</option>
          {kinds.map(({ type, label }) => (
            <option key={type} value={type}>
              {label}
            </option>
          ))}
        </select>
        <select
          aria-label="Superior"
          value={parentId ?? ''}
          disabled={!kind}
          onChange={(event) =>
            onChange({
              parent_type: kind?.type ?? null,
              parent_id: event.target.value ? Number(event.target.value) : null,
            })
          }
          className={`${SHEET_INPUT} disabled:opacity-40`}
        >
          <option value="">-- Seleccionar --</option>
          {kind?.options.map((option) => (
            <option key={option.id} value={option.id}>
              {option.name}
            </option>
          ))}
        </select>
      </div>
      {children}
    </div>
  );
}

import { SHEET_LABEL } from '../look';
import { toggled } from '../../shared/lists';

interface LinkChecklistProps {
  label?: string;
  options: readonly { id: number; name: string }[];
  selected: readonly number[];
  onChange: (ids: number[]) => void;
  emptyText: string;
  color: string;
}

/** A check box with the name for every record of another kind; ticking adds its id, unticking removes it. */
export function LinkChecklist({ label, options, selected, onChange, emptyText, color }: LinkChecklistProps) {
  return (
    <div className="flex flex-col gap-3">
      {label && <span className={SHEET_LABEL}>{label}</span>}
      {options.length === 0 ? (
        <p className="text-sm text-slate-600 italic">{emptyText}</p>
      ) : (
        <div className="grid grid-cols-1 gap-2 sm:grid-cols-2">
          {options.map((option) => (
            <label
              key={option.id}
              className="flex cursor-pointer items-center gap-3 rounded-xl border border-[#2b303b] bg-[#1f232b] px-4 py-2.5 text-sm text-slate-300 hover:border-white/20"
            >
              <input
                type="checkbox"
                checked={selected.includes(option.id)}
                onChange={() => onChange(toggled(selected, option.id))}
                style={{ accentColor: color }}
                className="size-4"
              />
              {option.name}
            </label>
          ))}
        </div>
      )}
    </div>
  );
}

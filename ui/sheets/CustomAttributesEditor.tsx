import { Plus, Trash2, type LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { newCustomAttribute, type CustomAttribute } from './customAttributes';
import { SheetCard } from './SheetCard';
import { patchById } from '../shared/lists';

const FIELDS = [
  {
    field: 'name',
    label: 'Nombre del atributo',
    className: 'pr-8 text-[10px] font-black tracking-widest text-slate-400 uppercase',
  },
  { field: 'value', label: 'Valor del atributo', className: 'mt-1 text-sm text-slate-200' },
] as const;

export interface CustomAttributesEditorProps {
  title: string;
  icon?: LucideIcon;
  addLabel: string;
  namePlaceholder: string;
  valuePlaceholder: string;
  emptyText: ReactNode;
  attributes: readonly CustomAttribute[];
  onChange: (attributes: CustomAttribute[]) => void;
}

export function CustomAttributesEditor({
  title,
  icon,
  addLabel,
  namePlaceholder,
  valuePlaceholder,
  emptyText,
  attributes,
  onChange,
}: CustomAttributesEditorProps) {
  const edit = (id: string, field: 'name' | 'value', text: string) =>
    onChange(patchById(attributes, id, { [field]: text }));
  return (
    <SheetCard
      icon={icon}
      title={title}
      iconColor="text-slate-400"
      headerAction={
        <button
          type="button"
          onClick={() => onChange([...attributes, newCustomAttribute()])}
          className="flex items-center gap-1 rounded-lg bg-white/5 px-3 py-1.5 text-[10px] font-bold text-slate-300 transition-colors hover:bg-blue-500 hover:text-white"
        >
          <Plus size={12} />
          {addLabel}
        </button>
      }
    >
      {attributes.length === 0 ? (
        <p className="rounded-2xl border border-dashed border-[#2b303b] p-6 text-center text-xs text-slate-600">
          {emptyText}
        </p>
      ) : (
        <div className="grid grid-cols-1 gap-3 lg:grid-cols-2">
          {attributes.map((entry) => (
            <div
              key={entry.id}
              data-testid="custom-attribute"
              className="group relative rounded-2xl border border-[#2b303b] bg-[#1f232b] p-4"
            >
              {FIELDS.map(({ field, label, className }) => (
                <input
                  key={field}
                  aria-label={label}
                  value={entry[field]}
                  onChange={(event) => edit(entry.id, field, event.target.value)}
                  placeholder={field === 'name' ? namePlaceholder : valuePlaceholder}
                  className={`w-full bg-transparent outline-none placeholder:text-slate-600 ${className}`}
                />
              ))}
              <button
                type="button"
                aria-label="Eliminar atributo"
                onClick={() => onChange(attributes.filter((candidate) => candidate.id !== entry.id))}
                className="absolute top-3 right-3 rounded-lg p-1.5 text-slate-500 opacity-0 transition-opacity group-hover:opacity-100 hover:text-red-400 focus:opacity-100"
              >
                <Trash2 size={14} />
              </button>
            </div>
          ))}
        </div>
      )}
    </SheetCard>
  );
}

import { RELATIONSHIP_TYPES } from './relationshipModel';

export interface RelationshipFormValue {
  type: string;
  description: string;
}

export const EMPTY_FORM: RelationshipFormValue = { type: 'Amistad', description: '' };

const FIELD =
  'w-full rounded-xl border border-white/10 bg-[#0f1114] px-4 py-2.5 text-sm text-white outline-none focus:border-blue-500/50';
const LABEL = 'text-[10px] font-black tracking-[0.2em] text-slate-500 uppercase';

interface RelationshipFormProps {
  value: RelationshipFormValue;
  onChange: (value: RelationshipFormValue) => void;
  typeLabel: string;
  descriptionLabel: string;
  descriptionPlaceholder: string;
}

/** The relationship's type (the four kinds) and its optional description. */
export function RelationshipForm({
  value,
  onChange,
  typeLabel,
  descriptionLabel,
  descriptionPlaceholder,
}: RelationshipFormProps) {
  return (
    <div className="flex flex-col gap-4">
      <label className="flex flex-col gap-2">
        <span className={LABEL}>{typeLabel}</span>
        <select
          value={value.type}
          onChange={(event) => onChange({ ...value, type: event.target.value })}
          className={FIELD}
        >
          {RELATIONSHIP_TYPES.map((type) => (
            <option key={type} value={type}>
              {type}
            </option>
          ))}
        </select>
      </label>
      <label className="flex flex-col gap-2">
        <span className={LABEL}>{descriptionLabel}</span>
        <input
          aria-label={descriptionLabel}
          value={value.description}
          onChange={(event) => onChange({ ...value, description: event.target.value })}
          placeholder={descriptionPlaceholder}
          className={FIELD}
        />
      </label>
    </div>
  );
}

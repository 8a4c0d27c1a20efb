// Small labelled controls of the character sheet.
import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { SHEET_CARD, SHEET_INPUT, SHEET_LABEL } from '../../sheets';
import { RangeInput } from '../../shared/RangeInput';

interface TextFieldProps {
  label: string;
  value: string | undefined;
  onChange: (value: string) => void;
  placeholder?: string;
}

export function TextField({ label, value, onChange, placeholder }: TextFieldProps) {
  return (
    <label className="flex flex-col gap-2">
      <span className={SHEET_LABEL}>{label}</span>
      <input
        value={value ?? ''}
        onChange={(event) => onChange(event.target.value)}
        placeholder={placeholder}
        className={SHEET_INPUT}
      />
    </label>
  );
}

interface ChoiceFieldProps {
  label: string;
  emptyLabel: string;
  options: readonly { id: number; name: string }[];
  value: number | null | undefined;
  onChange: (value: number | null) => void;
}

/** A choice over records by name; the first option chooses none (null). */
export function ChoiceField({ label, emptyLabel, options, value, onChange }: ChoiceFieldProps) {
  return (
    <label className="flex flex-col gap-2">
      <span className={SHEET_LABEL}>{label}</span>
      <select
        value={value === null || value === undefined ? '' : String(value)}
        onChange={(event) => onChange(event.target.value === '' ? null : Number(event.target.value))}
        className={`${SHEET_INPUT} appearance-none`}
      >
        <option value="">{emptyLabel}</option>
        {options.map((option) => (
          <option key={option.id} value={option.id}>
            {option.name}
          </option>
        ))}
      </select>
    </label>
  );
}

interface FieldTileProps extends TextFieldProps {
  icon: LucideIcon;
}

export function FieldTile({ icon: Icon, label, value, onChange, placeholder }: FieldTileProps) {
  return (
    <label className={`${SHEET_CARD} flex flex-col gap-3 rounded-3xl p-6`}>
      <span className="flex items-center gap-2">
        <Icon size={16} className="text-amber-400" />
        <span className={SHEET_LABEL}>{label}</span>
      </span>
      <input
        value={value ?? ''}
        onChange={(event) => onChange(event.target.value)}
        placeholder={placeholder}
        className="w-full bg-transparent text-sm text-slate-200 outline-none placeholder:text-slate-600"
      />
    </label>
  );
}

interface TextAreaCardProps extends TextFieldProps {
  color: string;
}

export function TextAreaCard({ label, value, onChange, color, placeholder }: TextAreaCardProps) {
  return (
    <label className={`${SHEET_CARD} flex flex-col gap-3 p-6`}>
      <span className={`text-[10px] font-black tracking-[0.2em] uppercase ${color}`}>{label}</span>
      <textarea
        value={value ?? ''}
        onChange={(event) => onChange(event.target.value)}
        placeholder={placeholder}
        className="h-24 w-full resize-none rounded-xl border border-[#2b303b] bg-[#1f232b] p-3 text-sm text-slate-200 outline-none placeholder:text-slate-600 focus:border-blue-500/60"
      />
    </label>
  );
}

interface SliderProps {
  label: string;
  icon: LucideIcon;
  value: number;
  onChange: (value: number) => void;
  accent: string;
}

/** A 0 to 100 slider with its figure. */
export function PercentSlider({ label, icon: Icon, value, onChange, accent }: SliderProps) {
  return (
    <label className="flex flex-col gap-3">
      <span className="flex items-center justify-between">
        <span className={`flex items-center gap-2 ${SHEET_LABEL}`}>
          <Icon size={14} /> {label}
        </span>
        <span className="font-mono text-sm font-bold text-white">{value}%</span>
      </span>
      <RangeInput
        min={0}
        max={100}
        value={value}
        onChange={onChange}
        style={{ accentColor: accent }}
        className="w-full"
      />
    </label>
  );
}

export function SideLabel({ text }: { text: string }) {
  return <span className="text-[9px] font-bold tracking-widest text-slate-600 uppercase">{text}</span>;
}

interface LabelledCardProps {
  icon: LucideIcon;
  iconColor: string;
  title: string;
  side?: string;
  children: ReactNode;
}

/** A card whose title labels the one control inside it. */
export function LabelledCard({ icon: Icon, iconColor, title, side, children }: LabelledCardProps) {
  return (
    <section className={`${SHEET_CARD} p-8`}>
      <label className="flex flex-col gap-4">
        <span className="flex items-center justify-between">
          <span className="flex items-center gap-2 text-[10px] font-black tracking-[0.2em] text-slate-300 uppercase">
            <Icon size={16} className={iconColor} /> {title}
          </span>
          {side && <SideLabel text={side} />}
        </span>
        {children}
      </label>
    </section>
  );
}

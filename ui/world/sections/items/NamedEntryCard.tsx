import type { ReactNode } from 'react';
import { SHEET_INPUT, RemoveButton } from '../../../sheets';
import { cn } from '../../../shared/cn';

export interface NamedEntryTexts {
  /** The name field's label and placeholder. */
  name: string;
  /** The text area's label. */
  text: string;
  textPlaceholder: string;
  remove: string;
}

interface NamedEntryCardProps {
  name: string;
  text: string;
  texts: NamedEntryTexts;
  onName: (name: string) => void;
  onText: (text: string) => void;
  onRemove: () => void;
  /** Drawn before the fields (a variation's picture). */
  lead?: ReactNode;
  className: string;
}

/** One named entry of an item's list (an ability, a variation): its name, its text and a remove button. */
export function NamedEntryCard({ name, text, texts, onName, onText, onRemove, lead, className }: NamedEntryCardProps) {
  return (
    <div className={cn('flex rounded-2xl border border-[#2b303b] p-4', className)}>
      {lead}
      <div className="flex flex-1 flex-col gap-2">
        <input
          aria-label={texts.name}
          value={name}
          placeholder={texts.name}
          onChange={(event) => onName(event.target.value)}
          className={SHEET_INPUT}
        />
        <textarea
          aria-label={texts.text}
          rows={2}
          value={text}
          placeholder={texts.textPlaceholder}
          onChange={(event) => onText(event.target.value)}
          className={`${SHEET_INPUT} resize-y`}
        />
      </div>
      <RemoveButton label={texts.remove} onClick={onRemove} className="self-start" />
    </div>
  );
}

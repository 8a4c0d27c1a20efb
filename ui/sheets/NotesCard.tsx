import { StickyNote, type LucideIcon } from 'lucide-react';
import { SheetCard } from './SheetCard';

interface NotesCardProps {
  title: string;
  placeholder: string;
  /** The notes kept with the record; anything that is no text shows as an empty area. */
  value: unknown;
  onChange: (text: string) => void;
  icon?: LucideIcon;
  /** The area's look, where a sheet draws its notes like its other fields. */
  areaClassName?: string;
}

const NOTES_AREA =
  'min-h-[20rem] w-full resize-y rounded-2xl border border-[#2b303b] bg-[#1f232b] p-5 text-sm leading-relaxed text-slate-200 outline-none placeholder:text-slate-600 focus:border-white/20';

/** The Notas tab of a sheet: free text kept with the record. */
export function NotesCard({
  title,
  placeholder,
  value,
  onChange,
  icon = StickyNote,
  areaClassName = NOTES_AREA,
}: NotesCardProps) {
  return (
    <SheetCard icon={icon} title={title} iconColor="text-slate-400">
      <textarea
        aria-label={title.trim()}
        value={typeof value === 'string' ? value : ''}
        placeholder={placeholder}
        onChange={(event) => onChange(event.target.value)}
        rows={14}
        className={areaClassName}
      />
    </SheetCard>
  );
}

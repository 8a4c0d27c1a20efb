import { StickyNote } from 'lucide-react';
import { SheetCard } from '../../../sheets';

interface NotesCardProps {
  title: string;
  placeholder: string;
  /** The notes kept in the record's metadata under "notes". */
  value: unknown;
  onChange: (text: string) => void;
}

/** The Notas tab of a catalogue sheet: free text kept with the record (its metadata's "notes" key). */
export function NotesCard({ title, placeholder, value, onChange }: NotesCardProps) {
  return (
    <SheetCard icon={StickyNote} title={title} iconColor="text-slate-400">
      <textarea
        aria-label={title.trim()}
        value={typeof value === 'string' ? value : ''}
        placeholder={placeholder}
        onChange={(event) => onChange(event.target.value)}
        rows={14}
        className="min-h-[20rem] w-full resize-y rounded-2xl border border-[#2b303b] bg-[#1f232b] p-5 text-sm leading-relaxed text-slate-200 outline-none placeholder:text-slate-600 focus:border-white/20"
      />
    </SheetCard>
  );
}

import { NotebookPen } from 'lucide-react';
import type { NotebookRecord } from '../notebook';
import { SidePanel } from './SidePanel';

interface ChapterNotebookProps {
  notebook: NotebookRecord;
  /** The chapter's summary as the session has it now. */
  outline: string;
  onOutlineChange: (text: string) => void;
  onNotesChange: (text: string) => void;
  onClose: () => void;
}

const fieldClass =
  'w-full resize-none rounded-xl border border-white/5 bg-black/20 p-3 text-sm leading-relaxed text-text-primary/80 outline-none focus:border-brand/40';
const labelClass = 'mb-2 block text-[10px] font-bold tracking-widest text-text-primary/40 uppercase';

export function ChapterNotebook({ notebook, outline, onOutlineChange, onNotesChange, onClose }: ChapterNotebookProps) {
  const notes = typeof notebook.metadata.scratchpad === 'string' ? notebook.metadata.scratchpad : '';
  return (
    <SidePanel title=" Cuaderno" icon={NotebookPen} onClose={onClose}>
      <label className="block">
        <span className={labelClass}>Esquema</span>
        <textarea
          rows={8}
          placeholder="Outline..."
          value={outline}
          onChange={(event) => onOutlineChange(event.target.value)}
          className={fieldClass}
        />
      </label>
      <label className="mt-6 block">
        <span className={labelClass}>Notas</span>
        <textarea
          rows={12}
          placeholder="Scratchpad..."
          value={notes}
          onChange={(event) => onNotesChange(event.target.value)}
          className={fieldClass}
        />
      </label>
    </SidePanel>
  );
}

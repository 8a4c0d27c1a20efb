import { X, type LucideIcon } from 'lucide-react';
import { m } from 'motion/react';
import type { ReactNode } from 'react';

interface SidePanelProps {
  title: string;
  icon: LucideIcon;
  onClose: () => void;
  children: ReactNode;
}

/**
 * A 320 px panel that slides in from the right of the editor. Beside it the text keeps a line of
 * about 45 characters or more (the editor at least 54rem wide); where the editor is narrower the
 * panel lies over the text instead, and the editor closes it as soon as the writer goes back to
 * the text (see ChapterEditor).
 */
export function SidePanel({ title, icon: Icon, onClose, children }: SidePanelProps) {
  return (
    <m.aside
      initial={{ x: 320, opacity: 0 }}
      animate={{ x: 0, opacity: 1 }}
      // Leaves at once: the text under it is where the writer is typing again.
      exit={{ x: 320, opacity: 0, transition: { duration: 0.12 } }}
      transition={{ type: 'spring', damping: 30, stiffness: 250 }}
      aria-label={title.trim()}
      data-editor-panel
      className="flex w-80 shrink-0 flex-col border-l border-white/5 bg-black/20 @max-[54rem]:absolute @max-[54rem]:inset-y-0 @max-[54rem]:right-0 @max-[54rem]:z-10 @max-[54rem]:bg-background @max-[54rem]:shadow-2xl"
    >
      <header className="flex items-center justify-between border-b border-white/5 px-4 py-3">
        <h3 className="flex items-center gap-2 text-xs font-bold tracking-widest text-text-primary/70 uppercase">
          <Icon size={14} className="text-brand" />
          {title}
        </h3>
        <button type="button" title="Cerrar" onClick={onClose} className="text-text-primary/40 hover:text-white">
          <X size={16} />
        </button>
      </header>
      <div className="flex-1 overflow-y-auto p-4">{children}</div>
    </m.aside>
  );
}

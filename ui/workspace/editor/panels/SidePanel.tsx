import { X, type LucideIcon } from 'lucide-react';
import { m } from 'motion/react';
import type { ReactNode } from 'react';

interface SidePanelProps {
  title: string;
  icon: LucideIcon;
  onClose: () => void;
  children: ReactNode;
}

/** A 320 px panel that slides in from the right of the editor; where the editor is narrow it lies over the text instead of squeezing it. */
export function SidePanel({ title, icon: Icon, onClose, children }: SidePanelProps) {
  return (
    <m.aside
      initial={{ x: 320, opacity: 0 }}
      animate={{ x: 0, opacity: 1 }}
      exit={{ x: 320, opacity: 0 }}
      transition={{ type: 'spring', damping: 30, stiffness: 250 }}
      aria-label={title.trim()}
      className="flex w-80 shrink-0 flex-col border-l border-white/5 bg-black/20 @max-2xl:absolute @max-2xl:inset-y-0 @max-2xl:right-0 @max-2xl:z-10 @max-2xl:bg-background @max-2xl:shadow-2xl"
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

import { Plus } from 'lucide-react';
import { cn } from './cn';

interface NewChapterButtonProps {
  onNewChapter: () => void;
  /** Placement and size of the round button. */
  className?: string;
  iconSize?: number;
}

/** The round "+" of a novel card, shown while the pointer is over the card; its click does not open the card. */
export function NewChapterButton({ onNewChapter, className, iconSize = 20 }: NewChapterButtonProps) {
  return (
    <button
      type="button"
      aria-label="Nuevo capítulo"
      title="Nuevo capítulo"
      onClick={(event) => {
        event.stopPropagation();
        onNewChapter();
      }}
      className={cn(
        'flex items-center justify-center rounded-full bg-brand text-white opacity-0 shadow-lg shadow-brand/30 transition-all group-hover:opacity-100 hover:scale-110 focus-visible:opacity-100',
        className,
      )}
    >
      <Plus size={iconSize} />
    </button>
  );
}

import { ArrowRight, BookOpen, UserPlus } from 'lucide-react';
import { m } from 'motion/react';
import type { ImageRef } from '../data/types';
import { CharacterAvatar } from '../characters';

interface RecentCharacterCardProps {
  name: string;
  story: string;
  image: ImageRef | null;
  index: number;
  onOpen?: () => void;
}

/** A recently edited character: portrait, name and the novel it belongs to. */
export function RecentCharacterCard({ name, story, image, index, onOpen }: RecentCharacterCardProps) {
  const body = (
    <>
      <CharacterAvatar imagePath={image} name={name} className="size-12 rounded-2xl bg-white/5" />
      <span className="min-w-0 flex-1 text-left">
        <span className="block truncate font-bold text-white">{name}</span>
        <span className="flex items-center gap-1.5 truncate text-xs text-text-primary/50">
          <BookOpen size={12} className="shrink-0" />
          {story}
        </span>
      </span>
      <ArrowRight size={16} className="shrink-0 text-text-primary/30 transition-colors group-hover:text-brand" />
    </>
  );
  const className = 'group glass glass-hover flex w-full items-center gap-4 rounded-2xl p-3';
  return (
    <m.div
      data-testid="recent-character"
      initial={{ opacity: 0, x: -10 }}
      animate={{ opacity: 1, x: 0 }}
      transition={{ delay: index * 0.1 }}
    >
      {onOpen ? (
        <button type="button" onClick={onOpen} className={className}>
          {body}
        </button>
      ) : (
        <div className={className}>{body}</div>
      )}
    </m.div>
  );
}

/** The dashed tile after fewer than four characters; it leads to the characters page. */
export function AddCharacterTile({ shownCards, onAdd }: { shownCards: number; onAdd: () => void }) {
  return (
    <m.button
      type="button"
      onClick={onAdd}
      initial={{ opacity: 0 }}
      animate={{ opacity: 1 }}
      transition={{ delay: 0.8 + shownCards * 0.1 }}
      className="flex w-full items-center justify-center gap-2 rounded-2xl border-2 border-dashed border-glass-border p-4 text-sm font-semibold text-text-primary/50 transition-colors hover:border-brand/50 hover:text-brand"
    >
      <UserPlus size={18} />
      Añadir Personaje
    </m.button>
  );
}

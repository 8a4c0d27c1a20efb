import { BookOpen } from 'lucide-react';
import type { ImageRef } from '../data/types';
import { CharacterAvatar } from './CharacterAvatar';

interface CharacterIdentityProps {
  character: { name: string; image: ImageRef | null; role: string | null };
  /** Shown in place of an empty role. */
  noRole: string;
  /** The home novel's title, under the role with a book icon. */
  novelTitle?: string;
}

/** The head of a character card: the portrait, the name and the role (and the home novel when given). */
export function CharacterIdentity({ character, noRole, novelTitle }: CharacterIdentityProps) {
  return (
    <>
      <CharacterAvatar imagePath={character.image} name={character.name} className="size-16 rounded-2xl bg-white/5" />
      <div className="min-w-0 flex-1">
        <h3 className="truncate font-serif text-lg font-bold text-white">{character.name}</h3>
        <p className="truncate text-xs font-semibold tracking-wider text-brand uppercase">{character.role || noRole}</p>
        {novelTitle && (
          <p className="mt-1 flex items-center gap-1.5 truncate text-xs text-text-primary/50">
            <BookOpen size={12} className="shrink-0" /> {novelTitle}
          </p>
        )}
      </div>
    </>
  );
}

/** The character's short description between quotation marks, or a line saying it has none yet. */
export function CharacterDescription({ description }: { description: string | null | undefined }) {
  return (
    <p className="line-clamp-3 text-sm text-text-primary/50 italic">
      {description ? `"${description}"` : 'Este personaje aún no tiene una descripción detallada en sus crónicas...'}
    </p>
  );
}

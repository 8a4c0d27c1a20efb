import { CircleUserRound } from 'lucide-react';
import { cn } from '../shared/cn';
import type { ImageRef } from '../data/types';
import { useLocalImage } from '../shared/images/useLocalImage';

interface CharacterAvatarProps {
  imagePath: ImageRef | null | undefined;
  name: string;
  className?: string;
}

/** A character's portrait filling its box, or a user-circle icon in the brand colour when there is none. */
export function CharacterAvatar({ imagePath, name, className = '' }: CharacterAvatarProps) {
  const url = useLocalImage(imagePath);
  return (
    <div className={cn('relative shrink-0 overflow-hidden', className)}>
      {url ? (
        <img src={url} alt={name} className="pointer-events-none size-full object-cover" />
      ) : (
        <CircleUserRound className="size-full p-2 text-brand/20" />
      )}
    </div>
  );
}

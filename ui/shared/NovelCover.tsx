import { BookOpen } from 'lucide-react';
import { cn } from './cn';
import type { ImageRef } from '../data/types';
import { LocalImage } from './images/LocalImage';

interface NovelCoverProps {
  image: ImageRef | null | undefined;
  title: string;
  className?: string;
  iconSize?: number;
}

/** A novel's cover picture over a brand gradient with a book icon, which is what shows without a cover. */
export function NovelCover({ image, title, className, iconSize = 40 }: NovelCoverProps) {
  return (
    <div
      className={cn(
        'relative overflow-hidden bg-gradient-to-br from-brand/30 via-surface-low to-purple-500/20',
        className,
      )}
    >
      <BookOpen size={iconSize} className="absolute top-1/2 left-1/2 -translate-x-1/2 -translate-y-1/2 text-white/20" />
      <LocalImage src={image} alt={title} className="absolute inset-0 size-full object-cover" />
    </div>
  );
}

import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import type { ImageRef } from '../../data/types';
import { cn } from '../../shared/cn';
import { useLocalImage } from '../../shared/images/useLocalImage';

/** A card's picture (or its icon) with the type over its top left corner and a corner mark on the right. */
export function CardPicture({
  image,
  icon: Icon,
  className,
  type,
  corner,
}: {
  image: ImageRef | null | undefined;
  icon: LucideIcon;
  className: string;
  type: string | null | undefined;
  corner?: ReactNode;
}) {
  const url = useLocalImage(image);
  return (
    <div className={cn('relative flex items-center justify-center overflow-hidden bg-black/30', className)}>
      {url ? (
        <img src={url} alt="" className="size-full object-cover" />
      ) : (
        <Icon data-testid="card-icon" size={44} className="text-text-primary/20" />
      )}
      {type && (
        <span className="absolute top-3 left-3 rounded-lg bg-black/60 px-2.5 py-1 text-[10px] font-black tracking-widest text-white uppercase backdrop-blur">
          {type}
        </span>
      )}
      {corner && <span className="absolute top-3 right-3">{corner}</span>}
    </div>
  );
}

/** A small mark on a card ("Tiene Leyes", "Tiene Religión"), in the section's hue classes. */
export function CardBadge({ hue, children }: { hue: string; children: string }) {
  return <span className={cn('rounded-md border px-2 py-0.5 text-[10px] font-bold', hue)}>{children}</span>;
}

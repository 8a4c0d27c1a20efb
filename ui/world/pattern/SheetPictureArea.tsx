import { ImagePlus, type LucideIcon } from 'lucide-react';
import type { ImageRef } from '../../data/types';
import { cn } from '../../shared/cn';
import { useLocalImage } from '../../shared/images/useLocalImage';

/** The record's picture, or the section's icon while it has none. */
export function SheetPicture({
  image,
  icon: Icon,
  className,
}: {
  image: ImageRef | null | undefined;
  icon: LucideIcon;
  className?: string;
}) {
  const url = useLocalImage(image);
  return (
    <div className={cn('flex items-center justify-center overflow-hidden bg-[#14161a]', className)}>
      {url ? (
        <img src={url} alt="" className="size-full object-cover" />
      ) : (
        <Icon size={40} className="text-slate-700" />
      )}
    </div>
  );
}

interface SheetPictureAreaProps {
  image: ImageRef | null | undefined;
  icon: LucideIcon;
  onChoose: () => void;
  className?: string;
  /** Shown in the empty area under an upload icon. */
  emptyLabel?: string;
  /** A small line under the area. */
  caption?: string;
}

/** The clickable picture of a sheet: a click opens the picture chooser and then the crop dialog. */
export function SheetPictureArea({
  image,
  icon: Icon,
  onChoose,
  className,
  emptyLabel,
  caption,
}: SheetPictureAreaProps) {
  const url = useLocalImage(image);
  return (
    <div className="flex flex-col gap-2">
      <button
        type="button"
        aria-label="Cambiar imagen"
        onClick={onChoose}
        className={cn(
          'group relative flex aspect-video w-full items-center justify-center overflow-hidden rounded-3xl border border-[#2b303b] bg-[#14161a] transition-colors hover:border-white/20',
          className,
        )}
      >
        {url ? (
          <img src={url} alt="" className="size-full object-cover" />
        ) : (
          <span className="flex flex-col items-center gap-2 text-slate-600 group-hover:text-slate-400">
            {emptyLabel ? <ImagePlus size={32} /> : <Icon size={40} />}
            {emptyLabel && <span className="text-[10px] font-black tracking-widest uppercase">{emptyLabel}</span>}
          </span>
        )}
      </button>
      {caption && (
        <span className="text-center text-[9px] font-black tracking-[0.2em] text-slate-600 uppercase">{caption}</span>
      )}
    </div>
  );
}

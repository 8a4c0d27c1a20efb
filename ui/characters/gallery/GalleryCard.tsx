import { Camera, Trash2 } from 'lucide-react';
import { CardIconButton } from '../../shared/cardButton';
import { cn } from '../../shared/cn';
import { useLocalImage } from '../../shared/images/useLocalImage';
import type { GalleryImage } from '../record/metadata';

interface GalleryCardProps {
  image: GalleryImage;
  isPortrait: boolean;
  onUseAsPortrait: () => void;
  onDelete: () => void;
  onTitle: (title: string) => void;
}

/** The picture in a 3:4 frame, a pulsing block while it cannot be shown. */
function GalleryImageView({ url, title }: { url: string; title: string }) {
  const shown = useLocalImage(url);
  return shown ? (
    <img src={shown} alt={title} className="size-full object-cover" />
  ) : (
    <div className="size-full animate-pulse bg-slate-800" />
  );
}

const HOVER_BUTTON =
  'rounded-xl bg-black/70 p-2.5 text-white backdrop-blur transition-colors focus-visible:opacity-100';

export function GalleryCard({ image, isPortrait, onUseAsPortrait, onDelete, onTitle }: GalleryCardProps) {
  return (
    <article data-testid="gallery-card" className="group flex flex-col gap-3">
      <div className="relative aspect-[3/4] overflow-hidden rounded-3xl border border-white/5 bg-[#14161a]">
        <GalleryImageView url={image.url} title={image.title} />
        <div className="absolute top-3 right-3 flex gap-2 opacity-0 transition-opacity group-focus-within:opacity-100 group-hover:opacity-100">
          <CardIconButton
            label="Usar como perfil"
            onClick={onUseAsPortrait}
            className={cn(HOVER_BUTTON, 'hover:bg-blue-500')}
          >
            <Camera size={16} />
          </CardIconButton>
          <CardIconButton label="Eliminar diseño" onClick={onDelete} className={cn(HOVER_BUTTON, 'hover:bg-red-500')}>
            <Trash2 size={16} />
          </CardIconButton>
        </div>
      </div>
      <input
        value={image.title}
        onChange={(event) => onTitle(event.target.value)}
        placeholder="Título del diseño..."
        aria-label="Título del diseño"
        className="bg-transparent font-serif text-lg font-bold text-white outline-none placeholder:text-slate-600"
      />
      <p className="flex items-center gap-2 text-[10px] font-black tracking-widest uppercase">
        {isPortrait ? (
          <>
            <span className="size-2 animate-pulse rounded-full bg-blue-500" />
            <span className="text-blue-400">Imagen de Perfil Actual</span>
          </>
        ) : (
          <>
            <span className="size-2 rounded-full bg-slate-600" />
            <span className="text-slate-500">Versión Alternativa</span>
          </>
        )}
      </p>
    </article>
  );
}

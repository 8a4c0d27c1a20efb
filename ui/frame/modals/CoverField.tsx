import { ImageIcon, X } from 'lucide-react';
import { useRef } from 'react';
import { cn } from '../../shared/cn';
import { LocalImage } from '../../shared/images/LocalImage';
import { pictureFailureText, readPickedPicture } from '../../shared/images/pickedPicture';
import { logFailure } from '../../data/failure';
import { useModals } from './useModals';

interface CoverFieldProps {
  image: string;
  onChange: (image: string) => void;
}

/** The cover tile (a picked picture file becomes a data URL) and the address field bound to the same value. */
export function CoverField({ image, onChange }: CoverFieldProps) {
  const chooser = useRef<HTMLInputElement>(null);
  const { showToast } = useModals();
  return (
    <div className="flex gap-5">
      <input
        ref={chooser}
        type="file"
        accept="image/*"
        hidden
        data-testid="cover-file"
        onChange={(event) => {
          const file = event.target.files?.[0];
          event.target.value = '';
          if (!file) return;
          // A file that is not a picture leaves the cover as it was.
          readPickedPicture(file).then(onChange, (error: unknown) => {
            logFailure('Error reading cover file:', error);
            showToast(pictureFailureText(error), 'error');
          });
        }}
      />
      <div className="group relative aspect-[3/4] w-32 shrink-0">
        <button
          type="button"
          onClick={() => chooser.current?.click()}
          className={cn(
            'flex size-full flex-col items-center justify-center gap-2 overflow-hidden rounded-2xl border-2 bg-surface-low/30 text-text-primary/40 transition-colors hover:border-brand/50 hover:text-brand',
            image ? 'border-glass-border' : 'border-dashed border-glass-border',
          )}
        >
          {image ? (
            <LocalImage src={image} alt="Preview" className="size-full object-cover" />
          ) : (
            <>
              <ImageIcon size={24} />
              <span className="text-[10px] font-bold tracking-wider uppercase">Portada</span>
            </>
          )}
        </button>
        {image && (
          <button
            type="button"
            title="Quitar portada"
            onClick={() => onChange('')}
            className="absolute -top-2 -right-2 flex size-7 items-center justify-center rounded-full bg-red-500 text-white opacity-0 shadow-lg transition-opacity group-hover:opacity-100"
          >
            <X size={14} />
          </button>
        )}
      </div>
      <label className="flex min-w-0 flex-1 flex-col gap-2">
        <span className="text-xs font-semibold tracking-wider text-text-primary/50 uppercase">URL de Portada</span>
        <input
          value={image}
          onChange={(event) => onChange(event.target.value)}
          placeholder="https://ejemplo.com/portada.jpg"
          className="w-full rounded-xl border border-glass-border bg-surface-low/50 px-4 py-3 text-sm text-white outline-none placeholder:text-text-primary/30 focus:border-brand"
        />
        <span className="text-[11px] text-text-primary/40">
          Pega el enlace de una imagen de un banco de fotos libre o elige un archivo local en la portada.
        </span>
      </label>
    </div>
  );
}

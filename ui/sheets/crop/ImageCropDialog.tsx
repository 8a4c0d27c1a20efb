import { lazy, Suspense } from 'react';
import { DialogShell } from '../../shared/dialog/DialogShell';
import { cropImage } from './cropImage';
import type { ImageCropState } from './useImageCrop';

const CropTool = lazy(() => import('./CropTool'));

const ACCENTS = {
  blue: 'bg-blue-600 hover:bg-blue-500',
  emerald: 'bg-emerald-600 hover:bg-emerald-500',
  purple: 'bg-purple-600 hover:bg-purple-500',
  amber: 'bg-amber-600 hover:bg-amber-500',
  rose: 'bg-rose-600 hover:bg-rose-500',
  indigo: 'bg-indigo-600 hover:bg-indigo-500',
  pink: 'bg-pink-600 hover:bg-pink-500',
  teal: 'bg-teal-600 hover:bg-teal-500',
} as const;

interface ImageCropDialogProps {
  state: ImageCropState;
  title: string;
  aspect: number;
  showZoom?: boolean;
  confirmLabel: string;
  accent?: keyof typeof ACCENTS;
  /** Stores the cropped picture; runs after the dialog has closed. */
  onCropped: (dataUrl: string) => Promise<void> | void;
  /** A picked file that is not used (PictureRejected), or a crop or store step that failed. */
  onError: (error: unknown) => void;
}

/** The hidden picture chooser and, once a picture is chosen, the crop dialog above everything. */
export function ImageCropDialog({
  state,
  title,
  aspect,
  showZoom = false,
  confirmLabel,
  accent = 'blue',
  onCropped,
  onError,
}: ImageCropDialogProps) {
  const { image, area } = state;

  const confirm = async () => {
    if (!image || !area) return;
    try {
      const dataUrl = await cropImage(image, area);
      state.close();
      if (dataUrl) await onCropped(dataUrl);
    } catch (error) {
      state.close();
      onError(error);
    }
  };

  return (
    <>
      <input
        ref={state.inputRef}
        type="file"
        accept="image/*"
        hidden
        data-testid="image-crop-input"
        onChange={(event) => void state.onFile(event).catch(onError)}
      />
      {/* Clicks in the dialog reach nothing of the page that opened it (a picture tile that opens the chooser). */}
      <div hidden onClick={(event) => event.stopPropagation()}>
        <DialogShell
          isOpen={!!image}
          onClose={state.close}
          label={title}
          backdrop="bg-black/80 backdrop-blur-md"
          cardClassName="h-[600px] max-w-[672px] rounded-3xl border-[#2b303b] bg-[#14161a]"
          bodyClassName="relative overflow-hidden bg-black"
          header={
            <header className="border-b border-white/5 py-6 pr-16 pl-6">
              <h3 className="text-sm font-bold text-white">{title}</h3>
            </header>
          }
          footer={
            <footer className="flex items-center gap-4 border-t border-white/5 px-6 py-4">
              {showZoom && (
                <label className="flex flex-1 items-center gap-3 text-[10px] font-black tracking-widest text-slate-500 uppercase">
                  Zoom
                  <input
                    type="range"
                    min={1}
                    max={3}
                    step={0.1}
                    value={state.zoom}
                    onChange={(event) => state.setZoom(Number(event.target.value))}
                    className="flex-1 accent-blue-500"
                  />
                </label>
              )}
              <div className="ml-auto flex gap-3">
                <button
                  type="button"
                  onClick={state.close}
                  className="rounded-xl px-5 py-2.5 text-sm font-bold text-slate-400 hover:bg-white/5 hover:text-white"
                >
                  Cancelar
                </button>
                <button
                  type="button"
                  onClick={() => void confirm()}
                  data-default
                  className={`rounded-xl px-5 py-2.5 text-sm font-bold text-white ${ACCENTS[accent]}`}
                >
                  {confirmLabel}
                </button>
              </div>
            </footer>
          }
        >
          {image && (
            <Suspense fallback={null}>
              <CropTool
                image={image}
                aspect={aspect}
                crop={state.crop}
                zoom={state.zoom}
                onCropChange={state.setCrop}
                onZoomChange={state.setZoom}
                onAreaChange={state.setArea}
              />
            </Suspense>
          )}
        </DialogShell>
      </div>
    </>
  );
}

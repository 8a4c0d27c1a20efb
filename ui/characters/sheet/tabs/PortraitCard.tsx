import { ImageIcon } from 'lucide-react';
import { memo } from 'react';
import { useModals } from '../../../frame';
import { saveCharacterImage } from '../../../shared/images/pictureStore';
import { logFailure } from '../../../data/failure';
import { pictureFailureText } from '../../../shared/images/pickedPicture';
import { useLocalImage } from '../../../shared/images/useLocalImage';
import { extractPortraitPalette, ImageCropDialog, useImageCrop } from '../../../sheets';
import type { CharacterRecord, CharacterVisuals } from '../../record/metadata';
import type { DraftActions } from '../useCharacterDraft';
import { PaletteStrip } from './PaletteStrip';

interface PortraitCardProps {
  image: CharacterRecord['image'];
  name: CharacterRecord['name'];
  novelId: CharacterRecord['novel_id'];
  recordId: CharacterRecord['id'];
  visuals: CharacterVisuals;
  actions: DraftActions;
}

/** The 3:4 portrait: a click chooses and crops a picture, stored as a file; its palette replaces the swatches. */
export const PortraitCard = memo(function PortraitCard({
  image,
  name,
  novelId,
  recordId,
  visuals,
  actions,
}: PortraitCardProps) {
  const url = useLocalImage(image);
  const crop = useImageCrop();
  const { showToast } = useModals();

  const store = async (dataUrl: string) => {
    const path = await saveCharacterImage(
      novelId ?? 'uncategorized',
      recordId != null ? String(recordId) : `temp_${Date.now()}`,
      dataUrl,
    );
    actions.setRecord({ image: path });
    const colors = await extractPortraitPalette(dataUrl);
    if (colors) actions.setGroup('visuals', { colors });
  };

  return (
    <>
      <div
        role="button"
        tabIndex={0}
        aria-label="Retrato del personaje"
        onClick={crop.choose}
        onKeyDown={(event) => {
          if (event.key === 'Enter' || event.key === ' ') crop.choose();
        }}
        className="group relative mx-auto aspect-[3/4] w-full max-w-sm cursor-pointer lg:max-w-none overflow-hidden rounded-[32px] border border-[#2b303b] bg-[#14161a] shadow-[0_0_40px_#3b82f61a]"
      >
        {url ? (
          <img
            src={url}
            alt={name ?? ''}
            className="size-full object-cover transition-transform duration-700 group-hover:scale-105"
          />
        ) : (
          <div className="flex size-full flex-col items-center justify-center gap-3 text-slate-600">
            <ImageIcon size={40} />
            <span className="text-[10px] font-black tracking-[0.2em] uppercase">Inicializar Registro Visual</span>
          </div>
        )}
        <div className="pointer-events-none absolute inset-0 bg-[repeating-linear-gradient(0deg,#3b82f608_0px,#3b82f608_1px,transparent_1px,transparent_4px)]" />
        <div className="absolute inset-x-0 bottom-0 bg-gradient-to-t from-black/90 via-black/60 to-transparent p-5 pt-12">
          <PaletteStrip visuals={visuals} onChange={(next) => actions.setMetadata('visuals', next)} />
        </div>
      </div>
      <ImageCropDialog
        state={crop}
        title="Ajustar Imagen"
        aspect={3 / 4}
        showZoom
        confirmLabel="Guardar Recorte"
        accent="blue"
        onCropped={store}
        onError={(error) => {
          logFailure('Error saving image:', error);
          showToast(pictureFailureText(error, 'Error al guardar la imagen.'), 'error');
        }}
      />
    </>
  );
});

import { ImageIcon, Plus, Upload } from 'lucide-react';
import { useRef, type ChangeEvent } from 'react';
import { useModals } from '../../frame';
import { logFailure } from '../../data/failure';
import { pictureFailureText, readPickedPicture } from '../../shared/images/pickedPicture';
import { saveCharacterImage } from '../../shared/images/pictureStore';
import type { CharacterMetadata, CharacterRecord } from '../record/metadata';
import type { DraftActions } from '../sheet/useCharacterDraft';
import { GalleryCard } from './GalleryCard';
import { withGalleryImage, withGalleryTitle, withoutGalleryImage } from './gallery';

interface GalleryTabProps {
  record: CharacterRecord;
  metadata: CharacterMetadata;
  actions: DraftActions;
}

/** "Galería Visual": the character's design pictures, stored as files and listed with the sheet's save. */
export function GalleryTab({ record, metadata, actions }: GalleryTabProps) {
  const { showToast } = useModals();
  const chooser = useRef<HTMLInputElement>(null);
  const gallery = metadata.gallery ?? [];
  const choose = () => chooser.current?.click();

  const upload = async (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    event.target.value = '';
    if (!file) return;
    try {
      const dataUrl = await readPickedPicture(file);
      const path = await saveCharacterImage(
        record.novel_id ?? 'uncategorized',
        record.id != null ? String(record.id) : `temp_${Date.now()}`,
        dataUrl,
      );
      // Appended to the metadata as it is now: edits made while the file was stored stay.
      actions.updateMetadata((current) => withGalleryImage(current, path));
      showToast('Imagen añadida a la galería.', 'success');
    } catch (error) {
      logFailure('Error uploading gallery image:', error);
      showToast(pictureFailureText(error, 'Error al subir imagen.'), 'error');
    }
  };

  return (
    <div className="flex flex-col gap-8">
      <header className="flex flex-wrap items-end justify-between gap-4">
        <div>
          <h2 className="flex items-center gap-3 font-serif text-3xl font-bold text-white">
            <ImageIcon className="text-blue-400" /> Galería de Diseño
          </h2>
          <p className="mt-1 text-sm text-slate-500">Variaciones, ángulos y bocetos del personaje.</p>
        </div>
        <button
          type="button"
          onClick={choose}
          className="flex items-center gap-2 rounded-xl bg-blue-600 px-5 py-2.5 text-sm font-bold text-white shadow-lg shadow-blue-600/20 hover:bg-blue-500"
        >
          <Plus size={16} /> Añadir Diseño
        </button>
        <input
          ref={chooser}
          type="file"
          accept="image/*"
          className="hidden"
          data-testid="gallery-file"
          onChange={(event) => void upload(event)}
        />
      </header>
      {gallery.length === 0 ? (
        <button
          type="button"
          onClick={choose}
          className="group flex min-h-72 flex-col items-center justify-center gap-3 rounded-3xl border-2 border-dashed border-white/10 text-slate-500 transition-colors hover:border-blue-500/40 hover:text-blue-300"
        >
          <Upload size={32} />
          <span className="text-sm">No hay variaciones visuales aún.</span>
          <span className="text-xs font-bold opacity-0 transition-opacity group-hover:opacity-100">
            Subir primer diseño
          </span>
        </button>
      ) : (
        <div className="grid grid-cols-1 gap-6 md:grid-cols-2 xl:grid-cols-3">
          {gallery.map((image) => (
            <GalleryCard
              key={image.id}
              image={image}
              isPortrait={record.image === image.url}
              onUseAsPortrait={() => {
                actions.setRecord({ image: image.url });
                showToast('Imagen de perfil actualizada.', 'success');
              }}
              onDelete={() => actions.updateMetadata((current) => withoutGalleryImage(current, image.id))}
              onTitle={(title) => actions.updateMetadata((current) => withGalleryTitle(current, image.id, title))}
            />
          ))}
        </div>
      )}
    </div>
  );
}

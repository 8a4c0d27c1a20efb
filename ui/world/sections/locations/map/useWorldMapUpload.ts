// Choosing a new world map: the picture is shown at once, stored as a file
// under the map novel's folder, and its path written to that novel. A failure
// drops the preview (the view goes back to what is stored) and says so.

import { useRef, useState, type ChangeEvent } from 'react';
import type { Novel } from '../../../../data/types';
import { useModals } from '../../../../frame';
import { logFailure } from '../../../../data/failure';
import { PictureRejected, readPickedPicture } from '../../../../shared/images/pickedPicture';
import { saveLocationImage } from '../../../../shared/images/pictureStore';

export const MAP_UPLOAD_FAILED = 'No se pudo guardar el mapa del mundo';

export interface WorldMapUploadOptions {
  /** The novel whose metadata holds the world's map (null when the world has no novel). */
  mapNovel: Novel | null;
  /** Writes the stored picture's path to the novel; rejects on failure. */
  onUpdateWorldMap: (novel: Novel, path: string) => Promise<void>;
  onDataUpdate?: () => Promise<void> | void;
}

export function useWorldMapUpload({ mapNovel, onUpdateWorldMap, onDataUpdate }: WorldMapUploadOptions) {
  const { showToast } = useModals();
  const input = useRef<HTMLInputElement>(null);
  const [preview, setPreview] = useState<string | null>(null);
  const [uploading, setUploading] = useState(false);

  const upload = async (file: File) => {
    setUploading(true);
    try {
      const dataUrl = await readPickedPicture(file);
      setPreview(dataUrl);
      if (!mapNovel) throw new Error('the world has no novel to hold its map');
      const path = await saveLocationImage(mapNovel.id, `world_map_${Date.now()}`, dataUrl);
      await onUpdateWorldMap(mapNovel, path);
      await onDataUpdate?.();
    } catch (error) {
      logFailure('Error updating world map:', error);
      setPreview(null);
      showToast(error instanceof PictureRejected ? error.message : MAP_UPLOAD_FAILED, 'error');
    } finally {
      setUploading(false);
    }
  };

  const onFile = (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    event.target.value = '';
    if (file) void upload(file);
  };

  return { input, preview, uploading, onFile, choose: () => input.current?.click() };
}

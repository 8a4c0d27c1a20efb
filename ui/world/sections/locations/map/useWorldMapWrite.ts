// The location sheet's world-map write: the map novel's metadata with
// world_map set (every other key kept), and the page's copy of that novel
// brought up to date.

import { setNovelMetadata } from '../../../../data/tables/novels';
import type { Novel } from '../../../../data/types';
import { useModals } from '../../../../frame';
import { readStoredObject } from '../../../pattern/records';

export function useWorldMapWrite(onNovelUpdated?: (novel: Novel) => void) {
  const { showToast } = useModals();
  return async (novel: Novel, path: string): Promise<void> => {
    // Unreadable metadata fails here rather than being written over.
    const metadata = { ...readStoredObject(novel.metadata), world_map: path };
    await setNovelMetadata(novel.id, metadata);
    onNovelUpdated?.({ ...novel, metadata: JSON.stringify(metadata) });
    showToast('Mapa del mundo actualizado.', 'success');
  };
}

// The character's design pictures (metadata.gallery).

import type { CharacterMetadata, GalleryImage } from '../record/metadata';
import { patchById } from '../../shared/lists';

/** A picture just stored, appended to the gallery as the sheet holds it now. */
export function withGalleryImage(metadata: CharacterMetadata, url: string, now = Date.now()): CharacterMetadata {
  const image: GalleryImage = { id: `gal_${now}`, url, title: 'Nueva Variación', description: '' };
  return { ...metadata, gallery: [...(metadata.gallery ?? []), image] };
}

export function withoutGalleryImage(metadata: CharacterMetadata, id: string): CharacterMetadata {
  return { ...metadata, gallery: (metadata.gallery ?? []).filter((image) => image.id !== id) };
}

export function withGalleryTitle(metadata: CharacterMetadata, id: string, title: string): CharacterMetadata {
  return {
    ...metadata,
    gallery: patchById(metadata.gallery ?? [], id, { title }),
  };
}

import { useEffect, useState } from 'react';
import type { ImageRef } from '../../data/types';
import { isDirectPicture, loadLocalPicture } from './localPicture';

interface Loaded {
  value: string;
  url: string | null;
}

/**
 * A text an image element can show for a stored picture reference, or null
 * (nothing stored, or the file cannot be read). A file becomes an object URL
 * that is revoked when the value changes or the component goes away; a read
 * that finishes for a superseded value is discarded.
 */
export function useLocalImage(value: ImageRef | null | undefined): string | null {
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const fromFile = !!value && !isDirectPicture(value);

  useEffect(() => {
    if (!value || !fromFile) return;
    let current = true;
    let url: string | null = null;
    void loadLocalPicture(value).then((made) => {
      if (!current) {
        if (made) URL.revokeObjectURL(made);
        return;
      }
      url = made;
      setLoaded({ value, url: made });
    });
    return () => {
      current = false;
      if (url) URL.revokeObjectURL(url);
    };
  }, [value, fromFile]);

  if (!value) return null;
  if (!fromFile) return value;
  return loaded?.value === value ? loaded.url : null;
}

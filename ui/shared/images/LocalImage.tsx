import type { ImageRef } from '../../data/types';
import { useLocalImage } from './useLocalImage';

interface LocalImageProps {
  src: ImageRef | null | undefined;
  alt: string;
  className?: string;
  /** Address shown while the picture is missing or cannot be read. */
  fallback?: string;
}

/** An image element for a stored picture reference; renders nothing with neither picture nor fallback. */
export function LocalImage({ src, alt, className = '', fallback }: LocalImageProps) {
  const shown = useLocalImage(src) ?? fallback;
  if (!shown) return null;
  return <img src={shown} alt={alt} className={className} />;
}

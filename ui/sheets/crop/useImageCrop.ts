import { useRef, useState, type ChangeEvent } from 'react';
import { readPickedPicture } from '../../shared/images/pickedPicture';
import type { CropArea } from './cropImage';

export interface FramePosition {
  x: number;
  y: number;
}

const START: FramePosition = { x: 0, y: 0 };

/**
 * The state of one picture upload: the hidden chooser, the chosen picture,
 * the frame position, zoom and last crop area. keepFrame keeps the last zoom
 * and position for the next picture instead of starting over.
 */
export function useImageCrop({ keepFrame = false }: { keepFrame?: boolean } = {}) {
  const inputRef = useRef<HTMLInputElement>(null);
  const [image, setImage] = useState<string | null>(null);
  const [crop, setCrop] = useState<FramePosition>(START);
  const [zoom, setZoom] = useState(1);
  const [area, setArea] = useState<CropArea | null>(null);

  const choose = () => inputRef.current?.click();

  const onFile = async (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    event.target.value = '';
    if (!file) return;
    const dataUrl = await readPickedPicture(file);
    if (!keepFrame) {
      setCrop(START);
      setZoom(1);
    }
    setArea(null);
    setImage(dataUrl);
  };

  const close = () => {
    setImage(null);
    setArea(null);
  };

  return { inputRef, choose, onFile, image, crop, setCrop, zoom, setZoom, area, setArea, close };
}

export type ImageCropState = ReturnType<typeof useImageCrop>;

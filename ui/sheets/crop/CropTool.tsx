// The crop tool itself, loaded only when a crop dialog first opens.
import Cropper, { type Area, type Point } from 'react-easy-crop';
import 'react-easy-crop/react-easy-crop.css';

export interface CropToolProps {
  image: string;
  aspect: number;
  crop: Point;
  zoom: number;
  onCropChange: (crop: Point) => void;
  onZoomChange: (zoom: number) => void;
  onAreaChange: (area: Area) => void;
}

export default function CropTool({
  image,
  aspect,
  crop,
  zoom,
  onCropChange,
  onZoomChange,
  onAreaChange,
}: CropToolProps) {
  return (
    <Cropper
      image={image}
      aspect={aspect}
      crop={crop}
      zoom={zoom}
      minZoom={1}
      maxZoom={3}
      showGrid
      disableAutomaticStylesInjection
      onCropChange={onCropChange}
      onZoomChange={onZoomChange}
      onCropComplete={(_, pixels) => onAreaChange(pixels)}
    />
  );
}

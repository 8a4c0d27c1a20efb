import { Globe, MapPin, Maximize, Upload, ZoomIn, ZoomOut } from 'lucide-react';
import { m } from 'motion/react';
import type { ReactNode } from 'react';
import type { Novel } from '../../../../data/types';
import { useLocalImage } from '../../../../shared/images/useLocalImage';
import { useMapGestures } from './useMapGestures';
import { useWorldMapUpload } from './useWorldMapUpload';
import { novelWorldMap, worldMapNovel, type MapPoint } from './worldMap';

export interface WorldMapViewProps {
  /** The location's own novel. */
  novelId: number | null | undefined;
  /** The location's pin, in percent of the map box. */
  coordinates?: MapPoint;
  onSaveCoordinates: (x: number, y: number) => void;
  /** The novels of the world, in the page's order. */
  worldNovels: readonly Novel[];
  onUpdateWorldMap: (novel: Novel, path: string) => Promise<void>;
  onDataUpdate?: () => Promise<void> | void;
}

const SPRING = { type: 'spring', damping: 25, stiffness: 120 } as const;

/** The location's pin: anchored at its bottom centre, kept at one size on screen at every zoom. */
function Pin({ at, zoom }: { at: MapPoint; zoom: number }) {
  const scale = 1 / (0.8 * zoom);
  return (
    <m.div
      data-testid="map-pin"
      className="pointer-events-none absolute"
      style={{ left: `${at.x}%`, top: `${at.y}%`, x: '-50%', y: '-100%', originX: 0.5, originY: 1 }}
      initial={{ scale: 0 }}
      animate={{ scale }}
      transition={SPRING}
    >
      <span className="absolute bottom-0 left-1/2 size-6 -translate-x-1/2 translate-y-1/2 animate-ping rounded-full bg-blue-500/40" />
      <MapPin
        size={40}
        className="relative fill-blue-500 text-blue-200 drop-shadow-[0_0_12px_rgba(59,130,246,0.9)]"
        strokeWidth={1.5}
      />
    </m.div>
  );
}

function ControlButton({ label, onClick, children }: { label: string; onClick: () => void; children: ReactNode }) {
  return (
    <button
      type="button"
      aria-label={label}
      title={label}
      onClick={onClick}
      className="flex size-9 items-center justify-center rounded-xl text-slate-300 transition-colors hover:bg-white/10 hover:text-white"
    >
      {children}
    </button>
  );
}

/** Keeps presses and clicks on the controls from reaching the map box. */
const stop = {
  onPointerDown: (e: { stopPropagation(): void }) => e.stopPropagation(),
  onClick: (e: { stopPropagation(): void }) => e.stopPropagation(),
};

/** The world's map with this location's pin: zoom, pan, a click places the pin, a button replaces the picture. */
export function WorldMapView({
  novelId,
  coordinates,
  onSaveCoordinates,
  worldNovels,
  onUpdateWorldMap,
  onDataUpdate,
}: WorldMapViewProps) {
  const mapNovel = worldMapNovel(worldNovels, novelId);
  const upload = useWorldMapUpload({ mapNovel, onUpdateWorldMap, onDataUpdate });
  const shown = useLocalImage(upload.preview ?? (mapNovel && novelWorldMap(mapNovel)));
  const gestures = useMapGestures((point) => onSaveCoordinates(point.x, point.y));

  const chooser = (
    <input
      ref={upload.input}
      type="file"
      accept="image/*"
      hidden
      data-testid="world-map-file"
      onChange={upload.onFile}
    />
  );

  if (!shown) {
    return (
      <div className="flex flex-col items-center gap-4 rounded-[32px] border border-dashed border-[#2b303b] bg-[#14161a] px-8 py-16 text-center">
        <span className="flex size-16 items-center justify-center rounded-full bg-blue-500/10 text-blue-400">
          <Globe size={32} />
        </span>
        <h4 className="text-lg font-bold text-white">Sin Mapa de Referencia</h4>
        <p className="max-w-md text-sm text-slate-500">
          Sube una imagen de tu mundo o región para empezar a posicionar tus ubicaciones de forma interactiva.
        </p>
        <button
          type="button"
          disabled={upload.uploading}
          onClick={upload.choose}
          className="flex items-center gap-2 rounded-xl bg-blue-600 px-5 py-2.5 text-sm font-bold text-white transition-colors hover:bg-blue-500 disabled:opacity-50"
        >
          <Upload size={16} />
          {upload.uploading ? 'Subiendo...' : 'Subir Mapa del Mundo'}
        </button>
        {chooser}
      </div>
    );
  }

  const { zoom, pan, readout } = gestures;
  return (
    <>
      <div
        data-testid="world-map"
        className="group relative h-[28rem] min-h-[400px] cursor-crosshair touch-none overflow-hidden rounded-[32px] border border-[#2b303b] bg-[#0b0c0f] select-none"
        style={{
          backgroundImage: 'radial-gradient(rgba(255, 255, 255, 0.03) 1px, transparent 1px)',
          backgroundSize: '40px 40px',
        }}
        {...gestures.handlers}
      >
        <m.div
          className="absolute inset-0"
          initial={false}
          animate={{ x: pan.x, y: pan.y, scale: zoom }}
          transition={SPRING}
        >
          <img src={shown} alt="World Map" draggable={false} className="pointer-events-none size-full object-contain" />
          {coordinates && <Pin at={coordinates} zoom={zoom} />}
        </m.div>
        <div
          data-testid="map-readout"
          className="pointer-events-none absolute top-4 left-4 flex gap-4 rounded-xl border border-white/10 bg-black/60 px-4 py-2 font-mono text-[10px] text-slate-300 backdrop-blur"
        >
          <span>
            <span className="text-slate-500">Coordenadas X/Y </span>
            {readout.x} : {readout.y}
          </span>
          <span>
            <span className="text-slate-500">Zoom </span>
            {Math.round(100 * zoom)}%
          </span>
        </div>
        <button
          type="button"
          disabled={upload.uploading}
          onPointerDown={stop.onPointerDown}
          onClick={(event) => {
            event.stopPropagation();
            upload.choose();
          }}
          className="absolute top-4 right-4 flex items-center gap-2 rounded-xl border border-white/10 bg-black/60 px-4 py-2 text-xs font-bold text-white opacity-0 backdrop-blur transition-opacity group-hover:opacity-100 focus-visible:opacity-100 disabled:opacity-50"
        >
          <Upload size={14} />
          {upload.uploading ? 'Subiendo...' : 'Cambiar Mapa'}
        </button>
        <div
          {...stop}
          className="absolute right-4 bottom-4 flex flex-col gap-1 rounded-2xl border border-white/10 bg-black/60 p-1 backdrop-blur"
        >
          <ControlButton label="Acercar" onClick={gestures.zoomIn}>
            <ZoomIn size={16} />
          </ControlButton>
          <ControlButton label="Alejar" onClick={gestures.zoomOut}>
            <ZoomOut size={16} />
          </ControlButton>
          <ControlButton label="Restablecer vista" onClick={gestures.reset}>
            <Maximize size={16} />
          </ControlButton>
        </div>
      </div>
      {chooser}
    </>
  );
}

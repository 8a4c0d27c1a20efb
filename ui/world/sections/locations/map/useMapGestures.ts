// Zoom, pan and clicks on the world map box. A press that moves is a pan,
// not a click: the drag mark stays 50 ms after the release, so the click
// that ends a pan places no pin.

import { useEffect, useRef, useState, type MouseEvent, type PointerEvent } from 'react';
import { pointUnder, readoutPoint, zoomIn, zoomOut, type MapPoint } from './worldMap';

export const DRAG_MARK_MS = 50;

const ORIGIN: MapPoint = { x: 0, y: 0 };

const boxPoint = (event: { clientX: number; clientY: number; currentTarget: Element }) => {
  const rect = event.currentTarget.getBoundingClientRect();
  return { pointer: { x: event.clientX - rect.left, y: event.clientY - rect.top }, box: rect };
};

/** onPin receives the picture point under a click, in percent of the box. */
export function useMapGestures(onPin: (point: MapPoint) => void) {
  const [zoom, setZoom] = useState(1);
  const [pan, setPan] = useState<MapPoint>(ORIGIN);
  const [readout, setReadout] = useState<MapPoint>(ORIGIN);
  const pressed = useRef(false);
  const dragged = useRef(false);
  const last = useRef<MapPoint>(ORIGIN);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => () => clearTimeout(timer.current), []);

  const handlers = {
    onPointerDown(event: PointerEvent<HTMLElement>) {
      if (event.button !== 0) return;
      pressed.current = true;
      last.current = { x: event.clientX, y: event.clientY };
    },
    onPointerMove(event: PointerEvent<HTMLElement>) {
      const { pointer, box } = boxPoint(event);
      setReadout(readoutPoint(pointer, box));
      if (!pressed.current) return;
      const dx = event.clientX - last.current.x;
      const dy = event.clientY - last.current.y;
      if (dx === 0 && dy === 0) return;
      last.current = { x: event.clientX, y: event.clientY };
      dragged.current = true;
      clearTimeout(timer.current);
      setPan((current) => ({ x: current.x + dx, y: current.y + dy }));
    },
    onPointerUp() {
      pressed.current = false;
      clearTimeout(timer.current);
      timer.current = setTimeout(() => (dragged.current = false), DRAG_MARK_MS);
    },
    onPointerLeave() {
      pressed.current = false;
    },
    onClick(event: MouseEvent<HTMLElement>) {
      if (dragged.current) return;
      const { pointer, box } = boxPoint(event);
      onPin(pointUnder(pointer, box, pan, zoom));
    },
  };

  return {
    zoom,
    pan,
    readout,
    handlers,
    zoomIn: () => setZoom(zoomIn),
    zoomOut: () => setZoom(zoomOut),
    reset: () => {
      setZoom(1);
      setPan(ORIGIN);
    },
  };
}

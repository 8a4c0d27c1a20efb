// The rules of the world map: which novel's picture is the world's map and
// which novel an upload writes, where a click lands on the zoomed and panned
// picture, and the pin a location's metadata holds.

import type { ImageRef, Novel } from '../../../../data/types';
import { readObject } from '../../../../data/jsonColumns';

export interface MapPoint {
  x: number;
  y: number;
}

export const MIN_ZOOM = 1;
export const MAX_ZOOM = 5;
export const ZOOM_STEP = 0.5;

export const zoomIn = (zoom: number) => Math.min(zoom + ZOOM_STEP, MAX_ZOOM);
export const zoomOut = (zoom: number) => Math.max(zoom - ZOOM_STEP, MIN_ZOOM);

/** The world map a novel's metadata holds, or null. */
export function novelWorldMap(novel: Pick<Novel, 'metadata'>): ImageRef | null {
  const map = readObject<{ world_map?: unknown }>(novel.metadata).world_map;
  return typeof map === 'string' && map !== '' ? map : null;
}

/**
 * One map per world: the map shown is the first novel's (in the page's order)
 * that holds one, and an upload writes that same novel; when none holds a map,
 * the upload writes the location's own novel when it is one of the world's,
 * else the world's first novel.
 */
export function worldMapNovel(worldNovels: readonly Novel[], ownNovelId: number | null | undefined): Novel | null {
  return (
    worldNovels.find((novel) => novelWorldMap(novel) !== null) ??
    worldNovels.find((novel) => novel.id === ownNovelId) ??
    worldNovels[0] ??
    null
  );
}

/** The novels of the section's scope, in the page's order of the novel list. */
export function scopeNovels(allNovels: readonly Novel[], scope: readonly number[]): Novel[] {
  return allNovels.filter((novel) => scope.includes(novel.id));
}

/** The pin of a location: both coordinates must be numbers (0 is the map's edge, a pin like any other). */
export function mapCoordinates(geography: { map_x?: unknown; map_y?: unknown }): MapPoint | undefined {
  const { map_x: x, map_y: y } = geography;
  return typeof x === 'number' && Number.isFinite(x) && typeof y === 'number' && Number.isFinite(y)
    ? { x, y }
    : undefined;
}

/**
 * The point of the picture under the pointer, in percent of the map box. The
 * picture layer is moved by pan and scaled by zoom about the box's centre;
 * pointer is relative to the box's top-left corner, box is its size.
 */
export function pointUnder(
  pointer: MapPoint,
  box: { width: number; height: number },
  pan: MapPoint,
  zoom: number,
): MapPoint {
  const { width, height } = box;
  const x = (pointer.x - pan.x - width / 2) / zoom + width / 2;
  const y = (pointer.y - pan.y - height / 2) / zoom + height / 2;
  return { x: (x / width) * 100, y: (y / height) * 100 };
}

/** The readout's position of the pointer: whole percent of the box as seen. */
export function readoutPoint(pointer: MapPoint, box: { width: number; height: number }): MapPoint {
  return { x: Math.round((pointer.x / box.width) * 100), y: Math.round((pointer.y / box.height) * 100) };
}

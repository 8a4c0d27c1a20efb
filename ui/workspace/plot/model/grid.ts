// Where a chapter card sits: its stored position, or its place in a grid of
// three columns.

import { safeParse } from '../../../data/safeParse';
import type { XY } from './types';

const COLUMNS = 3;
const COLUMN_STEP = 400;
const ROW_STEP = 350;

/** The grid place of the card at index i: three to a row. */
export function gridPosition(index: number): XY {
  return { x: (index % COLUMNS) * COLUMN_STEP, y: ROW_STEP * Math.floor(index / COLUMNS) };
}

const isNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

/** The position kept in a chapter's metadata (text or object), or null when it holds none. */
export function storedPosition(metadata: unknown): XY | null {
  const parsed = safeParse<unknown>(metadata, null);
  if (!parsed || typeof parsed !== 'object') return null;
  const position = (parsed as { position?: unknown }).position;
  if (!position || typeof position !== 'object') return null;
  const { x, y } = position as { x?: unknown; y?: unknown };
  return isNumber(x) && isNumber(y) ? { x, y } : null;
}

export const cardPosition = (metadata: unknown, index: number): XY => storedPosition(metadata) ?? gridPosition(index);

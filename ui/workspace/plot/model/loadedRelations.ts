import { safeParse } from '../../../data/safeParse';
import type { PlotEdgeData } from '../../../data/types';
import { isRecord } from '../../../data/jsonColumns';
import type { BoardRelation } from './types';

/** A stored relation as the page keeps it: data is its parsed metadata (or the fallback store's own data), {} when none. */
export function loadedRelation(row: {
  id: unknown;
  source?: unknown;
  target?: unknown;
  label?: unknown;
  type?: unknown;
  metadata?: unknown;
  data?: unknown;
}): BoardRelation {
  const data = safeParse<unknown>(row.data ?? row.metadata, {});
  return {
    id: String(row.id),
    source: String(row.source ?? ''),
    target: String(row.target ?? ''),
    label: typeof row.label === 'string' ? row.label : '',
    type: typeof row.type === 'string' ? row.type : 'smoothstep',
    data: isRecord(data) ? (data as PlotEdgeData) : {},
  };
}

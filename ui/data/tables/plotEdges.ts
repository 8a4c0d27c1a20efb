// Relations of the plot board (text ids).
import { mockStorage } from '../mockStorage';
import { withStore } from '../store';
import type { PlotEdge, PlotEdgeData } from '../types';
import { insertStatement } from './columns';
import { PLOT_EDGES } from './writingTables';

/** A relation as the plot board stores it; the handles it was drawn between are not stored. */
export interface PlotEdgeWrite {
  id: string;
  source: string;
  target: string;
  label?: string | null;
  type?: string | null;
  data?: PlotEdgeData;
}

/** The novel's relations as stored (the fallback store keeps the board's own list). */
export function selectPlotEdges(novelId: number): Promise<Array<PlotEdge | PlotEdgeWrite>> {
  return withStore<Array<PlotEdge | PlotEdgeWrite>>(
    (db) => db.select<PlotEdge>('SELECT * FROM plot_edges WHERE novel_id = $1', [novelId]),
    () => mockStorage.getEdges<PlotEdgeWrite>(novelId),
  );
}

const INSERT = insertStatement(PLOT_EDGES, ['id', 'novel_id', 'source', 'target', 'label', 'type', 'metadata']);

/**
 * Replaces the novel's whole relation set. The delete and the inserts run as
 * one unit: a failure leaves the set stored before, never a part of the new
 * one, and two saves issued one after the other store the later list.
 */
export async function replacePlotEdges(novelId: number, relations: readonly PlotEdgeWrite[]): Promise<void> {
  await withStore<unknown>(
    (db) =>
      db.executeBatch([
        { query: 'DELETE FROM plot_edges WHERE novel_id = $1', values: [novelId] },
        ...relations.map((relation) => ({
          query: INSERT,
          values: [
            relation.id,
            novelId,
            relation.source,
            relation.target,
            relation.label ?? '',
            relation.type || 'smoothstep',
            JSON.stringify(relation.data ?? {}),
          ],
        })),
      ]),
    () => mockStorage.saveEdges(novelId, relations),
  );
}

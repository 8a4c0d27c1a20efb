import { useState } from 'react';
import { rewriteMetadata, type MetadataChange, type MetadataObject } from '../../data/tables/metadataRows';
import type { Item } from '../../data/types';

/**
 * The sheet's copy of the world's items: each ownership write shows at once,
 * and a later opening of the sheet still shows what was stored; a fresh list
 * from the caller replaces the copy.
 */
export function useSheetItems(allItems: readonly Item[]) {
  const [copy, setCopy] = useState({ source: allItems, rows: allItems });
  if (copy.source !== allItems) setCopy({ source: allItems, rows: allItems });
  const rows = copy.source === allItems ? copy.rows : allItems;

  /** Rewrites the stored item with the change (read again just before) and takes what is stored into the copy. */
  const rewrite = async (item: Item, change: MetadataChange): Promise<MetadataObject | null> => {
    let stored: MetadataObject | null = null;
    const written = await rewriteMetadata('items', item.id, (metadata) => {
      stored = metadata;
      return change(metadata);
    });
    const now = written ?? stored;
    if (now) {
      const metadata = JSON.stringify(now);
      setCopy((current) => ({
        ...current,
        rows: current.rows.map((row) => (row.id === item.id ? { ...row, metadata } : row)),
      }));
    }
    return written;
  };

  return { items: rows, rewrite };
}

// A list's rows leave long pictures out (see ListedRow); a card drawn on the
// screen reads its own picture. One read per row of a load: a card scrolled
// away and back finds it again, a reload reads afresh.

import { useEffect, useMemo, useState } from 'react';
import type { ListedRow, SagaRows } from '../../data/tables/sagaRows';
import { logFailure } from '../../data/failure';
import type { SectionRow } from './types';

const pictures = new WeakMap<object, Promise<string | null>>();

function pictureOf<R extends SectionRow>(table: Pick<SagaRows<R>, 'pictureOf'>, row: ListedRow<R>) {
  let read = pictures.get(row);
  if (!read) {
    read = table.pictureOf(row.id).catch((error: unknown) => {
      logFailure('Error loading picture', error);
      return null;
    });
    pictures.set(row, read);
  }
  return read;
}

/** The row as its card shows it: with its picture once read, when the list left it out. */
export function useListedRecord<R extends SectionRow>(table: Pick<SagaRows<R>, 'pictureOf'>, row: ListedRow<R>): R {
  const deferred = !!row.image_deferred;
  const [read, setRead] = useState<{ row: ListedRow<R>; image: string | null } | null>(null);

  useEffect(() => {
    if (!deferred) return;
    let current = true;
    void pictureOf(table, row).then((image) => {
      if (current) setRead({ row, image });
    });
    return () => {
      current = false;
    };
  }, [table, row, deferred]);

  return useMemo(() => (deferred && read?.row === row ? { ...row, image: read.image } : row), [deferred, read, row]);
}

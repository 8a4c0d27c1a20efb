// The sheet's editable copy of a record. It is rebuilt from the record
// whenever the record or the open flag changes, so reopening a record shows
// what is stored; every change is a functional update, so steps that finish
// later (a stored picture) apply to the latest edits.

import { useMemo, useState } from 'react';
import { readDraft } from './records';
import type { SectionDefinition, SectionRecord, SheetContext, SheetDraft, SectionRow } from './types';

type DraftActions<R extends SectionRow, M extends object> = Pick<
  SheetContext<R, M>,
  'setRecord' | 'setMetadata' | 'setSagaList' | 'setHome'
>;

export function useSheetDraft<R extends SectionRow, M extends object>(
  definition: SectionDefinition<R, M>,
  record: SectionRecord<R> | null | undefined,
  isOpen: boolean,
) {
  const [source, setSource] = useState({ record, isOpen });
  const [draft, setDraft] = useState<SheetDraft<R, M> | null>(() => (record ? readDraft(definition, record) : null));

  if (source.record !== record || source.isOpen !== isOpen) {
    setSource({ record, isOpen });
    if (record) setDraft(readDraft(definition, record));
    else if (!isOpen) setDraft(null);
  }

  const actions = useMemo<DraftActions<R, M>>(() => {
    const change = (update: (draft: SheetDraft<R, M>) => SheetDraft<R, M>) =>
      setDraft((current) => current && update(current));
    return {
      setRecord: (patch) => change((current) => ({ ...current, record: { ...current.record, ...patch } })),
      setMetadata: (update) => change((current) => ({ ...current, metadata: update(current.metadata) })),
      setSagaList: (list) => change((current) => ({ ...current, sagaList: list })),
      setHome: (novelId) => change((current) => ({ ...current, record: { ...current.record, novel_id: novelId } })),
    };
  }, []);

  return { draft, actions };
}

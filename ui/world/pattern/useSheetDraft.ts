// The sheet's editable copy of a record. It is rebuilt from the record
// whenever the open flag changes or another record is passed, so reopening a
// record shows what is stored; every change is a functional update, so steps
// that finish later (a stored picture) apply to the latest edits.

import { useMemo, useState } from 'react';
import { keepEdits, sentBefore } from '../../shared/keepEdits';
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
  const [source, setSource] = useState(() => ({
    record,
    isOpen,
    read: record ? readDraft(definition, record) : null,
  }));
  const [draft, setDraft] = useState<SheetDraft<R, M> | null>(source.read);

  if (source.record !== record || source.isOpen !== isOpen) {
    const read = record ? readDraft(definition, record) : null;
    setSource({ record, isOpen, read });
    // The stored record after a save, while the sheet stays open: what the
    // author changed since the draft was read stays as typed.
    const was = source.record;
    const continues = isOpen && source.isOpen && !!was && !!record && (was.id == null || was.id === record.id);
    const sent = record && sentBefore(record);
    const base = sent ? readDraft(definition, sent as SectionRecord<R>) : source.read;
    if (read && continues && base) setDraft((current) => (current ? keepEdits(base, current, read) : read));
    else if (read) setDraft(read);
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

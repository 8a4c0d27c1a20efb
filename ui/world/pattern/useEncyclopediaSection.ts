// One section's list and sheet: loading its rows in the saga scope, search,
// new and edit, deleting behind a confirmation and saving. Every section runs
// on this one hook, whatever its view looks like.

import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useModals } from '../../frame';
import { logFailure } from '../../data/failure';
import { answering } from '../../shared/keepEdits';
import type { ListedRow } from '../../data/tables/sagaRows';
import { useGatedLoad } from '../../shared/load/useGatedLoad';
import { columnValues, searchRows, storeSectionRecord } from './records';
import type { EncyclopediaSectionProps, SavedRecord, SectionDefinition, SectionRecord, SectionRow } from './types';

/** A delete the store refused: the author gets told instead of seeing nothing happen. */
export const DELETE_FAILED = 'No se pudo eliminar el registro';
/** A record whose stored row could not be read opens no sheet. */
export const OPEN_FAILED = 'No se pudo abrir el registro';

/** The listing scope: the linked novels, or the section's own novel when none is linked. */
export function sectionScope({ novelId, activeNovelIds = [] }: EncyclopediaSectionProps): number[] {
  return activeNovelIds.length > 0 ? [...activeNovelIds] : [novelId];
}

export function useEncyclopediaSection<R extends SectionRow, M extends object>(
  definition: SectionDefinition<R, M>,
  props: EncyclopediaSectionProps,
) {
  const { showToast, openConfirmation } = useModals();
  const { texts, nameField } = definition;
  // The list's rows leave long pictures out: a sheet opens on the stored row.
  const [rows, setRows] = useState<ListedRow<R>[]>([]);
  const [search, setSearch] = useState('');
  const [isOpen, setOpen] = useState(false);
  const [selected, setSelected] = useState<SectionRecord<R> | null>(null);
  const saving = useRef(false);
  const opening = useRef(0);

  const scopeKey = sectionScope(props).join(',');
  const fetch = useCallback(
    () => definition.rows.listInScope(scopeKey.split(',').map(Number), definition.order),
    [definition, scopeKey],
  );
  const load = useGatedLoad(fetch, setRows, texts.loadLog);

  useEffect(() => {
    if (props.novelId) void load();
  }, [load, props.novelId]);

  const shown = useMemo(() => {
    const arranged = definition.arrange ? definition.arrange(rows) : rows;
    return searchRows(arranged, search, definition.searchFields);
  }, [definition, rows, search]);

  const open = (record: SectionRecord<R>) => {
    opening.current++;
    setSelected(record);
    setOpen(true);
  };

  /** Opens the sheet on the whole stored row; of two quick clicks the later one wins. */
  const openEdit = async (row: R) => {
    const ticket = ++opening.current;
    try {
      const stored = await definition.rows.selectById(row.id);
      if (ticket !== opening.current) return;
      if (!stored) throw new Error(`row ${row.id} is not stored`);
      open(stored);
    } catch (error) {
      if (ticket !== opening.current) return;
      logFailure(texts.loadLog, error);
      showToast(OPEN_FAILED, 'error');
      void load();
    }
  };

  /**
   * Stores the sheet's record; a click while a save runs is ignored. The sheet
   * closes once stored, unless the author went on editing while the save ran
   * (editedSince): then it stays open on the stored record, with those edits
   * kept, for another save.
   */
  const save = async (record: SavedRecord<R>, editedSince?: () => boolean) => {
    if (saving.current) return;
    saving.current = true;
    try {
      const stored = rows.find((row) => row.id === record.id);
      const id = await storeSectionRecord(definition, record, props.novelId, stored?.novel_id);
      if (editedSince?.()) {
        const kept = { ...record, ...columnValues(definition, record, props.novelId), id } as SectionRecord<R>;
        setSelected(answering(kept, record));
      } else {
        setOpen(false);
        setSelected(null);
      }
      void load();
      showToast(texts.saved, 'success');
    } catch (error) {
      logFailure(texts.saveLog, error);
      showToast(texts.saveFailed, 'error');
    } finally {
      saving.current = false;
    }
  };

  const requestDelete = (id: number) => {
    const row = rows.find((candidate) => candidate.id === id);
    const name = (row?.[nameField] as string | undefined) || texts.nameFallback;
    openConfirmation({
      title: texts.deleteTitle,
      message: `${texts.deleteBefore}"${name}"${texts.deleteAfter}`,
      type: 'danger',
      confirmText: 'Eliminar',
      onConfirm: () => {
        void (async () => {
          try {
            // The row itself goes, under its own home novel.
            await definition.rows.remove(row ?? { id, novel_id: props.novelId });
          } catch (error) {
            logFailure('Error deleting entry:', error);
            showToast(DELETE_FAILED, 'error');
            return;
          }
          await load();
          showToast(texts.deleted, 'success');
        })();
      },
    });
  };

  // The cards get the same two functions on every render, so a card whose row
  // is unchanged is not drawn again while the author types a search.
  const latest = useRef({ openEdit, requestDelete });
  latest.current = { openEdit, requestDelete };
  const stableOpenEdit = useCallback((row: R) => void latest.current.openEdit(row), []);
  const stableRequestDelete = useCallback((id: number) => latest.current.requestDelete(id), []);

  return {
    rows,
    shown,
    search,
    setSearch,
    openNew: () => open(definition.newRecord(props.novelId)),
    openEdit: stableOpenEdit,
    requestDelete: stableRequestDelete,
    reload: load,
    sheet: {
      isOpen,
      record: selected,
      onClose: () => setOpen(false),
      onSave: save,
    },
  };
}

export type EncyclopediaSection<R extends SectionRow> = ReturnType<typeof useEncyclopediaSection<R, object>>;

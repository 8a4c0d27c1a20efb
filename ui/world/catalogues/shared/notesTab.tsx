import { StickyNote } from 'lucide-react';
import type { SectionRow, SheetTab } from '../../core';
import { NotesCard } from '../common';

/** The free notes of a record, kept in its metadata under notes. */
export interface WithNotes {
  notes: string;
}

/** A sheet's notes tab: the Notas card, whose text is kept in the metadata's notes key. */
export function notesTab<R extends SectionRow, M extends WithNotes>(
  label: string,
  title: string,
  placeholder: string,
): SheetTab<R, M> {
  return {
    id: 'notes',
    label,
    icon: StickyNote,
    render: ({ metadata, setMetadata }) => (
      <NotesCard
        title={title}
        placeholder={placeholder}
        value={metadata.notes}
        onChange={(notes) => setMetadata((current) => ({ ...current, notes }))}
      />
    ),
  };
}

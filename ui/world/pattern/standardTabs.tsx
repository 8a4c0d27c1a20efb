// The two tabs many sheets end with: the record's own attributes and its free
// notes, both kept in the metadata (under customAttributes and notes, defaults
// of the section, so the opening merge keeps them).

import { ListChecks, StickyNote, type LucideIcon } from 'lucide-react';
import {
  CustomAttributesEditor,
  NotesCard,
  type CustomAttribute,
  type CustomAttributesEditorProps,
} from '../../sheets';
import type { SectionRow, SheetTab } from './types';

export interface WithNotes {
  notes: string;
}

export interface WithCustomAttributes {
  customAttributes: CustomAttribute[];
}

/** The Notas tab; an icon given stands on the tab and the card, an area look replaces the notes' own. */
export function notesTab<R extends SectionRow, M extends WithNotes>(
  label: string,
  title: string,
  placeholder: string,
  look: { icon?: LucideIcon; areaClassName?: string } = {},
): SheetTab<R, M> {
  const icon = look.icon ?? StickyNote;
  return {
    id: 'notes',
    label,
    icon,
    render: ({ metadata, setMetadata }) => (
      <NotesCard
        title={title}
        placeholder={placeholder}
        icon={icon}
        areaClassName={look.areaClassName}
        value={metadata.notes}
        onChange={(notes) => setMetadata((current) => ({ ...current, notes }))}
      />
    ),
  };
}

/** The Atributos tab; an icon given stands on the tab and the card. */
export function customAttributesTab<R extends SectionRow, M extends WithCustomAttributes>(
  texts: Omit<CustomAttributesEditorProps, 'attributes' | 'onChange'>,
): SheetTab<R, M> {
  return {
    id: 'custom',
    label: 'Atributos',
    icon: texts.icon ?? ListChecks,
    render: ({ metadata, setMetadata }) => (
      <CustomAttributesEditor
        {...texts}
        attributes={metadata.customAttributes}
        onChange={(customAttributes) => setMetadata((current) => ({ ...current, customAttributes }))}
      />
    ),
  };
}

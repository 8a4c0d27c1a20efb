// What the catalogue sections share: the labelled text field of their sheets,
// the Notas card, whose text every catalogue keeps under the metadata's
// "notes" key (a default of the section, so the opening merge keeps it), and
// the superior picker.

export { SheetTextField } from './SheetTextField';
export { NotesCard } from './NotesCard';
export { ParentPicker, type ParentKind } from './ParentPicker';

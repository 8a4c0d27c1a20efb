// What the catalogue sections share: the labelled text field of their sheets
// and the superior picker.

export { SheetTextField } from './SheetTextField';
export { ParentPicker, type ParentKind } from './ParentPicker';

// The building blocks of the full-screen sheets (characters and the world encyclopedia).

export { SheetCard } from './SheetCard';
export { SheetHeaderBar } from './SheetHeaderBar';
export { SheetBoundary } from './SheetBoundary';
export { NotesCard } from './NotesCard';
export { SheetBadge, hueClasses } from './SheetBadge';
export { SHEET_CARD, SHEET_INPUT, SHEET_LABEL } from './look';
export { TagInput } from './TagInput';
export { SagaAssignmentPanel } from './SagaAssignmentPanel';
export { makeOriginal, toggleLinked } from './sagaAssignment';
export { CustomAttributesEditor, type CustomAttributesEditorProps } from './CustomAttributesEditor';
export { newCustomAttribute, type CustomAttribute } from './customAttributes';
export { EntityChipPicker, matchingOptions, type EntityOption } from './EntityChipPicker';
export { ImageCropDialog } from './crop/ImageCropDialog';
export { useImageCrop, type ImageCropState } from './crop/useImageCrop';
export { cropImage, type CropArea } from './crop/cropImage';
export { extractPortraitPalette } from './crop/palette';
export { AiAnalysisPanel } from './analysis/AiAnalysisPanel';
export { analysisPrompt, useAiAnalysis, type AiAnalysis, type AiAnalysisOptions } from './analysis/useAiAnalysis';
export { Counter } from './fields/Counter';
export { RemoveButton } from './fields/RemoveButton';
export { ToggleTile } from './fields/ToggleTile';
export { LinkChecklist } from './fields/LinkChecklist';
export { SheetTextField } from './fields/SheetTextField';
export { ParentPicker, type ParentKind } from './fields/ParentPicker';
export { AreaField, Choice, ChoiceField, FieldCard, HEADER_SELECT, selectorOptions } from './fields/fields';
export {
  BlockCard,
  DescriptionField,
  Fields,
  GroupFields,
  PictureAndDescription,
  type FieldBlock,
  type FieldSpec,
} from './fields/fieldBlock';
export { patchInGroup, setInGroup, updateKey } from './fields/groupField';
export { CommaTagField } from './fields/CommaTagField';
export { commaChips, joinChips, toggleChip } from './fields/commaList';
export {
  chosenId,
  FieldLabel,
  idValue,
  LabeledField,
  OptionField,
  rowOptions,
  TextAreaField,
} from './fields/SheetFields';
export { SheetSideNav, type SheetNavTab } from './SheetSideNav';

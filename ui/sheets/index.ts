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

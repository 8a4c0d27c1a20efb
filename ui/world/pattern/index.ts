// The list-and-sheet pattern every encyclopedia section is built on: a section
// describes itself as a definition, the pattern draws its grid and its sheet.

export type {
  EncyclopediaSectionProps,
  SavedRecord,
  SectionAnalysis,
  SectionCardProps,
  SectionDefinition,
  SectionPicture,
  SectionRecord,
  SectionRow,
  SectionTexts,
  SheetContext,
  SheetDraft,
  SheetTab,
} from './types';
export { EncyclopediaSheet, type EncyclopediaSheetProps } from './EncyclopediaSheet';
export { SectionListView } from './SectionListView';
export { EntryCard, SectionEmpty, SectionHeader, SectionSearch } from './SectionParts';
export { SectionSagaPanel } from './SectionSagaPanel';
export { QuickPromptDialog, type QuickPromptDialogProps } from './QuickPromptDialog';
export { SheetPicture } from './SheetPictureArea';
export { useEncyclopediaSection, sectionScope, DELETE_FAILED } from './useEncyclopediaSection';
export { encodeDraft, mergeGroups, mergeTopLevel, readDraft, searchRows, storeSectionRecord } from './records';

// The world encyclopedia's core: the worldbuilding page, and the list-and-sheet
// pattern every encyclopedia section is built on.

export { default as WorldbuildingPage } from './page/WorldbuildingPage';
export { WORLD_MODULES, type WorldModule, type WorldModuleId } from './modules';
export { buildWorlds, type World } from './worlds';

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
} from './section/types';
export { EncyclopediaSheet, type EncyclopediaSheetProps } from './section/EncyclopediaSheet';
export { SectionListView } from './section/SectionListView';
export { EntryCard, SectionEmpty, SectionHeader, SectionSearch } from './section/SectionParts';
export { SectionSagaPanel } from './section/SectionSagaPanel';
export { QuickPromptDialog, type QuickPromptDialogProps } from './section/QuickPromptDialog';
export { SheetPicture } from './section/SheetPictureArea';
export { useEncyclopediaSection, sectionScope, DELETE_FAILED } from './section/useEncyclopediaSection';
export { encodeDraft, mergeGroups, mergeTopLevel, readDraft, searchRows, storeSectionRecord } from './section/records';

export { TimelineEventSheet, type TimelineEventSheetProps } from './timeline/TimelineEventSheet';
export { TimelineView } from './timeline/TimelineView';
export {
  checkTimeline,
  eventMetadata,
  TIMELINE_EVENT_TYPES,
  TIMELINE_LANES,
  type TimelineEventMetadata,
  type TimelineIssue,
} from './timeline/timeline';
export { TIMELINE_SECTION } from './timeline/timelineSection';
export { layoutWorldGraph, WORLD_KINDS, type WorldGraphData } from './graph/graphModel';

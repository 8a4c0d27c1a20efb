import type { ReactNode } from 'react';
import type { SectionDefinition, SheetContext, SectionRow } from './types';

/** What the sheet hands either of its two frames. */
export interface SheetFrameProps<R extends SectionRow, M extends object> {
  definition: SectionDefinition<R, M>;
  context: SheetContext<R, M>;
  tab: string;
  onTab: (tab: string) => void;
  onClose: () => void;
  onSave: () => void;
  analysisButton: ReactNode;
  analysisCard: ReactNode;
}

/** The active tab, or the first one when the active id is not one of the section's. */
export function activeTab<R extends SectionRow, M extends object>(definition: SectionDefinition<R, M>, tab: string) {
  const { tabs } = definition.sheet;
  return tabs.find((candidate) => candidate.id === tab) ?? tabs[0];
}

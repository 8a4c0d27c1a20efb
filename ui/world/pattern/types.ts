// The contract between the worldbuilding page and its encyclopedia sections,
// and the definition through which a section joins the one list-and-sheet
// pattern: everything that differs between sections is named here, the
// pattern does the rest.

import type { LucideIcon } from 'lucide-react';
import type { ComponentType, ReactNode } from 'react';
import type { AnalysisReply } from '../../assistant';
import type { NamedRow, SagaRows } from '../../data/tables/sagaRows';
import type { SagaOrder } from '../../data/sagaScope';
import type { Character, Faction, ImageRef, Item, Location, Novel, SagaRow, TimelineEvent } from '../../data/types';

/** What every section view receives from the worldbuilding page. */
export interface EncyclopediaSectionProps {
  /** Owner of every record created in the section (the first linked novel). */
  novelId: number;
  /** The listing scope; when empty, the scope is [novelId]. */
  activeNovelIds?: readonly number[];
  onBack: () => void;
  /** Every novel of the library: the saga panel and the "PROYECTO: " line. */
  allNovels: readonly Novel[];
  allCharacters?: readonly Character[];
  allLocations?: readonly Location[];
  allFactions?: readonly Faction[];
  allItems?: readonly Item[];
  /** Offered by name only. */
  allMagicSystems?: readonly NamedRow[];
  /** Offered by name only. */
  allCultures?: readonly NamedRow[];
  allTimelineEvents?: readonly TimelineEvent[];
  /** Reloads the page's world data (the locations section). */
  onDataUpdate?: () => Promise<void> | void;
  /** Reloads the page's world data (the factions section). */
  loadData?: () => Promise<void> | void;
  /** Puts a novel row changed by the section in place of the page's copy (the world map). */
  onNovelUpdated?: (novel: Novel) => void;
}

/** A row of a section's table: a saga row with a picture and a metadata object. */
export type SectionRow = SagaRow & { image: ImageRef | null; metadata: unknown };

/** A record as a sheet edits it: a stored row, or a new one without id. */
export type SectionRecord<R extends SectionRow> = Partial<R> & { id?: number; novel_id?: number | null };

/** What a sheet edits: the record, its metadata object and its linked novels. */
export interface SheetDraft<R extends SectionRow, M extends object> {
  record: SectionRecord<R>;
  metadata: M;
  /** The novel ids of secondary_novels, edited beside the metadata and stored in their own column. */
  sagaList: number[];
}

/** A record handed back by a sheet: secondary_novels and metadata as JSON text. */
export type SavedRecord<R extends SectionRow> = SectionRecord<R> & { secondary_novels: string; metadata: string };

export interface SectionTexts {
  saved: string;
  saveFailed: string;
  nameMissing: string;
  deleted: string;
  deleteTitle: string;
  /** The delete message: before, the name in double quotes, after. */
  deleteBefore: string;
  deleteAfter: string;
  /** Stands for the name in the delete message when the record has none. */
  nameFallback: string;
  loadLog: string;
  saveLog: string;
  parseLog: string;
}

/** What a sheet's tabs, header facts and analysis work with. */
export interface SheetContext<R extends SectionRow, M extends object> extends SheetDraft<R, M> {
  setRecord: (patch: Partial<SectionRecord<R>>) => void;
  setMetadata: (update: (metadata: M) => M) => void;
  setSagaList: (list: number[]) => void;
  /** Sets the record's home novel (the saga panel's "Hacer Original" also sets the list). */
  setHome: (novelId: number) => void;
  props: EncyclopediaSectionProps;
  /** The section's whole list (not the search result). */
  rows: readonly R[];
  /** The sheet's accent colour (a #rrggbb text). */
  color: string;
  /** The picture area that opens the crop dialog (sections without a picture get nothing). */
  picture: (options?: { className?: string; emptyLabel?: string; caption?: string }) => ReactNode;
}

export interface SheetTab<R extends SectionRow, M extends object> {
  id: string;
  label: string;
  icon: LucideIcon;
  render: (context: SheetContext<R, M>) => ReactNode;
}

export interface SectionCardProps<R extends SectionRow> {
  record: R;
  onEdit: (record: R) => void;
  onDelete: (id: number) => void;
  /** The section's whole list and the page's lists, for names the card shows. */
  rows: readonly R[];
  props: EncyclopediaSectionProps;
  index: number;
}

export interface SectionAnalysis<R extends SectionRow, M extends object> {
  /** The prompt's head (a catalogue entry or a fixed text). */
  promptHead: () => string;
  labelLine: string;
  /** The record object sent. */
  record: (draft: SheetDraft<R, M>) => unknown;
  /** The whole prompt, when the section words it itself instead of head, label and record. */
  prompt?: (draft: SheetDraft<R, M>) => string;
  successToast: string;
  errorToast: string;
  cardTitle: (reply: AnalysisReply) => string;
  mainTitle: string;
  risksTitle: string;
  suggestionsTitle: string;
}

export interface SectionPicture<R extends SectionRow> {
  title: string;
  aspect: number;
  accent?: 'blue' | 'emerald' | 'purple' | 'amber' | 'rose' | 'indigo' | 'pink' | 'teal';
  /** Keeps the cropped data URL in the record itself, or stores it and keeps the returned path. */
  store: 'data-url' | ((record: SectionRecord<R>, dataUrl: string) => Promise<string>);
}

export interface SectionDefinition<R extends SectionRow, M extends object> {
  /** The table: its description names every column; its operations load, store and delete. */
  rows: SagaRows<R>;
  /**
   * The columns a save writes after novel_id, in statement order, each with
   * the value a new row gets when the record has none.
   */
  columns: Partial<Record<Extract<keyof R, string>, unknown>>;
  /** The list's order in the database. */
  order: SagaOrder;
  /** The order the list is shown in (the stored order when absent). */
  arrange?: (rows: readonly R[]) => R[];
  /** The field that names a record (the name, or the title for events). */
  nameField: Extract<keyof R, string>;
  /** Fields a search text is looked for in, lower case. */
  searchFields: readonly Extract<keyof R, string>[];
  newRecord: (novelId: number) => SectionRecord<R>;
  texts: SectionTexts;
  metadata: {
    defaults: () => M;
    /** Builds the sheet's metadata from the defaults, the stored object and the record (top level when absent). */
    merge?: (defaults: M, stored: Record<string, unknown>, record: SectionRecord<R>) => M;
    /** Columns of the record a save takes from the metadata. */
    recordFields?: (metadata: M) => Partial<SectionRecord<R>>;
  };
  list: {
    title: string;
    subtitle: string;
    newButton: string;
    searchPlaceholder: string;
    emptyText: string;
    emptyIcon: LucideIcon;
    /** The list's accent (#rrggbb). */
    accent: string;
    Card: ComponentType<SectionCardProps<R>>;
    /** Figures over the whole list, beside the search field. */
    Stats?: ComponentType<{ rows: readonly R[]; props: EncyclopediaSectionProps }>;
  };
  sheet: {
    /** A full-window sheet with a side column, or a centred dialog. */
    frame?: 'full' | 'dialog';
    label: string;
    icon: LucideIcon;
    /** The accent colour (#rrggbb), fixed or taken from the record. */
    color: string | ((draft: SheetDraft<R, M>, props: EncyclopediaSectionProps) => string);
    projectLabel?: string;
    /** Shown after the project label when the record's own novel is unknown. */
    projectFallback: string;
    subtitle: string | ((draft: SheetDraft<R, M>) => string);
    /** The small caption over the tab list. */
    caption: string;
    namePlaceholder: string;
    saveButton: string;
    /** The line under the name: the type and further facts. */
    facts?: (context: SheetContext<R, M>) => ReactNode;
    /** The dialog frame's title (a centred dialog has no side column). */
    dialogTitle?: string;
    tabs: readonly SheetTab<R, M>[];
    picture?: SectionPicture<R>;
    /** The header shows the picture chooser in place of the section's icon. */
    headerPicture?: boolean;
    analysis?: SectionAnalysis<R, M>;
  };
}

// Rows of the 18 tables (as a select returns them) and the shapes of their JSON
// columns. A JSON column holds JSON text in the database; records of the
// local-storage fallback store may hold the value itself, so readers go
// through safeParse. Metadata shapes owned by a page are open interfaces that
// the page's own module extends.

/** A JSON text column: JSON text in the database, possibly the value itself in the fallback store. */
export type JsonColumn<T> = string | T | null;

/** Picture reference: a file path, a data URL, an http address, or empty/null for none. */
export type ImageRef = string;
export type CategoryList = string[];
export type TagList = string[];
/** Further novels a row belongs to (never its own novel_id); numbers. */
export type NovelIdList = number[];
/** Ids of the characters present in a chapter, in the order they were added. */
export type ChapterCast = number[];
export type NovelStatus = 'active' | 'archived';
export type ChapterStatus = 'draft' | 'published' | 'archived';

/** The author's links; a row created with '{}' holds only the keys typed since (a missing one reads as empty). */
export interface SocialLinks {
  twitter?: string;
  instagram?: string;
  web?: string;
}

/** The writing-assistant keys; never written to the console. */
export interface AiProviderKeys {
  openai?: string;
  gemini?: string;
  claude?: string;
}

export interface NovelMetadata {
  world_map?: ImageRef;
  [key: string]: unknown;
}

export interface BoardNode {
  id: string;
  type?: 'noteNode' | 'characterNode';
  position: { x: number; y: number };
  data: Record<string, unknown>;
}

export interface PlottingData {
  nodes?: BoardNode[];
}

export interface PlotEdgeData {
  color?: string;
  highlighted?: boolean;
}

/** A JSON object whose keys belong to the page that writes it; that page's module extends the interface. */
interface OpenShape {
  [key: string]: unknown;
}

export interface ChapterMetadata extends OpenShape {}
export interface CharacterMetadata extends OpenShape {}
export interface LocationMetadata extends OpenShape {}
export interface ItemMetadata extends OpenShape {}
export interface FactionMetadata extends OpenShape {}
export interface MagicSystemMetadata extends OpenShape {}
export interface CultureMetadata extends OpenShape {}
export interface TimelineEventMetadata extends OpenShape {}
export interface BestiaryEntryMetadata extends OpenShape {}

interface Timestamps {
  created_at: string;
  updated_at: string;
}

export interface Novel extends Timestamps {
  id: number;
  title: string;
  description: string | null;
  image: ImageRef | null;
  categories: JsonColumn<CategoryList>;
  tags: JsonColumn<TagList>;
  saga: string | null;
  status: NovelStatus;
  metadata: JsonColumn<NovelMetadata>;
  plotting_data: JsonColumn<PlottingData>;
  language: string;
}

export interface Chapter extends Timestamps {
  id: number;
  novel_id: number;
  title: string | null;
  content: string | null;
  summary: string | null;
  objective: string | null;
  location: string | null;
  characters: JsonColumn<ChapterCast>;
  order_index: number | null;
  word_count: number;
  status: ChapterStatus;
  metadata: JsonColumn<ChapterMetadata>;
  plotting_color: string | null;
  arc_name: string | null;
  tension_level: number | null;
}

/** Columns every row of a saga-scoped table has. */
export interface SagaRow extends Timestamps {
  id: number;
  novel_id: number;
  secondary_novels: JsonColumn<NovelIdList>;
}

export interface Character extends SagaRow {
  name: string;
  description: string | null;
  image: ImageRef | null;
  role: string | null;
  status: string;
  biography: string | null;
  metadata: JsonColumn<CharacterMetadata>;
}

export interface UserSettings {
  id: number;
  name: string;
  alias: string;
  avatar: ImageRef | null;
  socials: JsonColumn<SocialLinks>;
  theme: string;
  daily_goal: number;
  streak: number;
  last_write_date: string | null;
  updated_at: string;
  ai_enabled: number;
  ai_provider: string;
  ai_metadata: JsonColumn<AiProviderKeys>;
}

export interface WritingStat {
  id: number;
  date: string;
  words_count: number;
  goal: number;
}

export interface Location extends SagaRow {
  name: string;
  type: string | null;
  description: string | null;
  image: ImageRef | null;
  parent_id: number | null;
  metadata: JsonColumn<LocationMetadata>;
}

export interface Item extends SagaRow {
  name: string;
  type: string | null;
  description: string | null;
  image: ImageRef | null;
  rarity: string | null;
  parent_id: number | null;
  parent_type: string | null;
  metadata: JsonColumn<ItemMetadata>;
}

export interface Faction extends SagaRow {
  name: string;
  type: string | null;
  description: string | null;
  image: ImageRef | null;
  motto: string | null;
  parent_id: number | null;
  parent_type: string | null;
  metadata: JsonColumn<FactionMetadata>;
}

export interface MagicSystem extends SagaRow {
  name: string;
  type: string | null;
  description: string | null;
  power_source: string | null;
  rules: string | null;
  image: ImageRef | null;
  metadata: JsonColumn<MagicSystemMetadata>;
}

export interface Culture extends SagaRow {
  name: string;
  type: string | null;
  description: string | null;
  traditions: string | null;
  beliefs: string | null;
  image: ImageRef | null;
  metadata: JsonColumn<CultureMetadata>;
}

export interface TimelineEvent extends SagaRow {
  title: string;
  event_date: string | null;
  type: string | null;
  description: string | null;
  metadata: JsonColumn<TimelineEventMetadata>;
  image: ImageRef | null;
}

export interface BestiaryEntry extends SagaRow {
  name: string;
  species_type: string | null;
  description: string | null;
  habitat: string | null;
  metadata: JsonColumn<BestiaryEntryMetadata>;
  image: ImageRef | null;
}

export interface Note extends Timestamps {
  id: number;
  novel_id: number;
  title: string | null;
  content: string | null;
  color: string;
}

/** A quick note of the workspace, kept in the fallback store only. */
export type QuickNote = Note;

export interface ChapterSnapshot {
  id: number;
  chapter_id: number;
  content: string | null;
  note: string | null;
  created_at: string;
}

export interface Timeline extends Timestamps {
  id: number;
  novel_id: number;
  title: string;
  description: string | null;
  metadata: JsonColumn<Record<string, unknown>>;
}

export interface PlotEdge {
  id: string;
  novel_id: number;
  source: string | null;
  target: string | null;
  label: string | null;
  type: string;
  metadata: JsonColumn<PlotEdgeData>;
  style_type: string;
  color: string;
}

export interface LexiconEntry {
  id: number;
  novel_id: number;
  word: string;
  type: string;
  created_at: string;
}

/** A node id of the world connection graph: "<prefix>-<id>", e.g. "loc-12". */
export type WorldNodeId = string;

export interface WorldRelationship {
  id: string;
  novel_id: number;
  source: WorldNodeId | null;
  target: WorldNodeId | null;
  label: string | null;
}

import { cn } from '../../shared/cn';
import type { Character, LexiconEntry } from '../../data/types';
import type { ChapterField } from '../../data/tables/chapters';
import type { OpenChapter } from '../model/types';
import type { SidebarTab } from '../session/sessionLayout';
import { AssistantTab } from './assistant/AssistantTab';
import type { ChapterAssistant } from './assistant/useChapterAssistant';
import { DetailsTab } from './details/DetailsTab';
import { LexiconTab } from './lexicon/LexiconTab';

/** Sets one column of the open chapter (the page's updateChapterMetadata). */
export type SidebarUpdate = (field: ChapterField, value: unknown) => void;

export interface ChapterSidebarProps {
  sidebarTab: SidebarTab;
  setSidebarTab: (tab: SidebarTab) => void;
  currentChapter: OpenChapter;
  characters: readonly Character[];
  updateChapterMetadata: SidebarUpdate;
  assistant: ChapterAssistant;
  lexicon?: readonly LexiconEntry[];
  onAddLexicon: (word: string) => void;
  onDeleteLexicon: (id: number) => void;
}

const TABS: readonly { id: SidebarTab; label: string }[] = [
  { id: 'meta', label: 'Detalles' },
  { id: 'ai', label: 'Asistente IA' },
  { id: 'lexicon', label: 'Lexicón' },
];

/** The panel at the right of the writing session: the chapter's details, the assistant tools and the lexicon. */
export function ChapterSidebar(props: ChapterSidebarProps) {
  const { sidebarTab, assistant } = props;
  return (
    <div data-testid="chapter-sidebar" className="flex h-full w-full flex-col bg-black/20">
      <div role="tablist" aria-label="Panel del capítulo" className="flex shrink-0 border-b border-white/5">
        {TABS.map(({ id, label }) => (
          <button
            key={id}
            type="button"
            role="tab"
            aria-selected={sidebarTab === id}
            onClick={() => props.setSidebarTab(id)}
            className={cn(
              '-mb-px flex-1 border-b-2 px-2 py-3 text-xs font-bold transition-colors',
              sidebarTab === id
                ? 'border-brand text-white'
                : 'border-transparent text-text-primary/40 hover:text-text-primary/80',
            )}
          >
            {label}
          </button>
        ))}
      </div>
      <div role="tabpanel" className="min-h-0 flex-1 overflow-y-auto p-4">
        {sidebarTab === 'meta' && (
          <DetailsTab
            chapter={props.currentChapter}
            cast={props.characters}
            update={props.updateChapterMetadata}
            summaryBusy={assistant.summaryBusy}
            onSummarize={() => void assistant.summarize()}
          />
        )}
        {sidebarTab === 'ai' && <AssistantTab assistant={assistant} />}
        {sidebarTab === 'lexicon' && (
          <LexiconTab lexicon={props.lexicon ?? []} onAdd={props.onAddLexicon} onDelete={props.onDeleteLexicon} />
        )}
      </div>
    </div>
  );
}

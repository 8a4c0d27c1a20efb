import { AnimatePresence, m } from 'motion/react';
import { useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import type { Item, Novel } from '../../data/types';
import { useModals } from '../../frame';
import { editedSince } from '../../shared/keepEdits';
import { AI_PROMPTS } from '../../assistant';
import { AiAnalysisPanel, SheetBoundary, useAiAnalysis, type EntityOption } from '../../sheets';
import { computeProfileCompleteness } from '../record/completeness';
import type { CharacterRecord } from '../record/metadata';
import { findSagaVersions, syncFromVersion } from '../record/sagaVersions';
import { characterToSave, NAME_REQUIRED, type CharacterToSave } from '../record/save';
import { SagaVersionsDialog } from './SagaVersionsDialog';
import { SheetHeader } from './SheetHeader';
import { SheetSidebar, type CharacterTabId } from './SheetSidebar';
import { NarrativeTab } from './tabs/NarrativeTab';
import { OverviewTab } from './tabs/OverviewTab';
import { PhysicalTab } from './tabs/PhysicalTab';
import { GalleryTab } from '../gallery/GalleryTab';
import { InventoryTab } from '../inventory/InventoryTab';
import { useSheetItems } from '../inventory/useSheetItems';
import { PsychologyTab } from './tabs/PsychologyTab';
import { RelationshipsTab } from './tabs/RelationshipsTab';
import { useCharacterDraft } from './useCharacterDraft';
import { useSheetNovels } from './useSheetNovels';

export interface CharacterSheetProps {
  isOpen: boolean;
  onClose: () => void;
  character: CharacterRecord | null | undefined;
  /** editedSince tells, once the row is stored, whether the author changed the record since (the sheet may close only if not). */
  onSave: (character: CharacterToSave, editedSince: () => boolean) => void;
  allNovels?: readonly Pick<Novel, 'id' | 'title'>[];
  allCharacters?: readonly CharacterRecord[];
  allLocations?: readonly EntityOption[];
  allFactions?: readonly EntityOption[];
  allMagicSystems?: readonly EntityOption[];
  allCultures?: readonly EntityOption[];
  /** Items of the world, for the inventory. */
  allItems?: readonly Item[];
  /**
   * The sheet wrote rows other than its own character's at once (relationship
   * entries of other characters, item ownership): the opener reads its lists again.
   */
  onRowsWritten?: (table: 'characters' | 'items') => void;
}

const NONE: readonly never[] = [];

/** The full-screen editor of one character; it hands the edited row to onSave and never stores it itself. */
export function CharacterSheet({
  isOpen,
  onClose,
  character,
  onSave,
  allNovels = NONE,
  allCharacters = NONE,
  allLocations = NONE,
  allFactions = NONE,
  allMagicSystems = NONE,
  allCultures = NONE,
  allItems = NONE,
  onRowsWritten,
}: CharacterSheetProps) {
  const { showToast } = useModals();
  const [mounted, setMounted] = useState(false);
  const [tab, setTab] = useState<CharacterTabId>('overview');
  const [versionsOpen, setVersionsOpen] = useState(false);
  const sheetNovels = useSheetNovels();
  const { draft, actions } = useCharacterDraft(character, isOpen);
  const latest = useRef(draft);
  latest.current = draft;
  const sheetItems = useSheetItems(allItems);
  const analysis = useAiAnalysis({
    promptHead: AI_PROMPTS.CHARACTER_ANALYSIS,
    labelLine: 'DATOS DEL PERSONAJE:',
    record: () => ({
      name: draft?.record.name,
      role: draft?.record.role,
      vitals: draft?.metadata.vitals,
      traits: draft?.metadata.traits,
      psychology: draft?.metadata.psychology,
      biography: draft?.record.biography,
    }),
    successToast: 'Análisis de personaje completado.',
    errorToast: 'Error al analizar el personaje.',
    showToast,
    onReply: (reply) => {
      if (reply.complexity) actions.setGroup('vitals', { complexity: reply.complexity });
    },
  });

  const [wasOpen, setWasOpen] = useState(isOpen);
  if (wasOpen !== isOpen) {
    setWasOpen(isOpen);
    if (!isOpen) analysis.dismiss();
  }

  useEffect(() => setMounted(true), []);

  const versions = useMemo(
    () => (draft && versionsOpen ? findSagaVersions(draft.record, draft.metadata, allCharacters) : []),
    [draft, versionsOpen, allCharacters],
  );

  if (!mounted) return null;

  let body: ReactNode = null;
  if (isOpen && draft) {
    const { record, metadata, sagaList } = draft;
    const save = () => {
      const row = characterToSave(record, metadata, sagaList);
      if (!row) {
        showToast(NAME_REQUIRED, 'error');
        return;
      }
      const now = () =>
        latest.current && characterToSave(latest.current.record, latest.current.metadata, latest.current.sagaList);
      onSave(row, () => editedSince(row, now()));
    };
    body = (
      <SheetBoundary
        key="sheet"
        label="Ficha de personaje"
        draftText={() => JSON.stringify({ ...record, metadata, secondary_novels: sagaList }, null, 2)}
        onSave={save}
        onClose={onClose}
        onFailure={() => setTab('overview')}
      >
        <m.div
          role="dialog"
          aria-modal="true"
          aria-label="Ficha de personaje"
          className="fixed inset-0 z-[99999] flex bg-[#0b0c0f] text-slate-200"
          initial={{ opacity: 0 }}
          animate={{ opacity: 1 }}
          exit={{ opacity: 0 }}
          transition={{ duration: 0.2 }}
        >
          <SheetSidebar
            record={record}
            sagaList={sagaList}
            allNovels={allNovels}
            activeTab={tab}
            onTab={setTab}
            onBack={onClose}
          />
          <div className="flex min-w-0 flex-1 flex-col">
            <SheetHeader
              name={record.name}
              role={record.role}
              archetype={metadata.vitals.archetype}
              completeness={computeProfileCompleteness(record, metadata)}
              colorKey={metadata.visuals.color_key}
              onName={(name) => actions.setRecord({ name })}
              onColorKey={(color) => actions.setGroup('visuals', { color_key: color })}
              analysisButton={<AiAnalysisPanel analysis={analysis} part="button" />}
              onVersions={() => setVersionsOpen(true)}
              onSave={save}
            />
            <main className="min-h-0 flex-1 overflow-y-auto p-6 lg:p-10">
              {tab === 'overview' && (
                <OverviewTab
                  record={record}
                  metadata={metadata}
                  sagaList={sagaList}
                  actions={actions}
                  allNovels={allNovels}
                  sheetNovels={sheetNovels}
                  analysisCard={
                    <AiAnalysisPanel
                      analysis={analysis}
                      part="card"
                      title={(reply) => `Análisis de IA: ${reply.complexity ?? '—'}/10`}
                      mainField="analysis"
                      mainTitle="Resultado del Análisis"
                      risksTitle="Riesgos (Gary Stu / Mary Sue)"
                      suggestionsTitle="Sugerencias de Construcción"
                    />
                  }
                  allLocations={allLocations}
                  allFactions={allFactions}
                  allMagicSystems={allMagicSystems}
                  allCultures={allCultures}
                />
              )}
              {tab === 'physical' && <PhysicalTab image={record.image} metadata={metadata} actions={actions} />}
              {tab === 'psychology' && <PsychologyTab metadata={metadata} actions={actions} />}
              {tab === 'narrative' && (
                <NarrativeTab biography={record.biography} metadata={metadata} actions={actions} />
              )}
              {tab === 'gallery' && <GalleryTab record={record} metadata={metadata} actions={actions} />}
              {tab === 'inventory' && (
                <InventoryTab
                  record={record}
                  metadata={metadata}
                  actions={actions}
                  sheetItems={sheetItems}
                  onItemsWritten={() => onRowsWritten?.('items')}
                />
              )}
              {tab === 'relationships' && (
                <RelationshipsTab record={record} metadata={metadata} actions={actions} onRowsWritten={onRowsWritten} />
              )}
            </main>
          </div>
          <SagaVersionsDialog
            isOpen={versionsOpen}
            record={record}
            versions={versions}
            allNovels={allNovels}
            onClose={() => setVersionsOpen(false)}
            onSync={(version) => {
              const synced = syncFromVersion(record, version as never, allNovels);
              actions.setRecord({ biography: synced.biography });
              showToast(synced.message, 'success');
            }}
            onLinkNew={() => {
              setVersionsOpen(false);
              showToast("Usa la 'Biblioteca de la Saga' para importar o crear variaciones vinculadas.", 'success');
            }}
          />
        </m.div>
      </SheetBoundary>
    );
  }

  return createPortal(<AnimatePresence>{body}</AnimatePresence>, document.body, 'character-sheet-portal');
}

import { AnimatePresence } from 'motion/react';
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { useModals } from '../../frame';
import { logFailure } from '../../data/failure';
import { PictureRejected } from '../../shared/images/pickedPicture';
import { AiAnalysisPanel, ImageCropDialog, SheetBoundary, useAiAnalysis, useImageCrop } from '../../sheets';
import { editedSince } from '../../shared/keepEdits';
import { encodeDraft } from './records';
import { SheetDialogFrame } from './SheetDialogFrame';
import { SheetFullFrame } from './SheetFullFrame';
import { SheetPictureArea } from './SheetPictureArea';
import type {
  EncyclopediaSectionProps,
  SavedRecord,
  SectionDefinition,
  SectionRecord,
  SheetContext,
  SheetDraft,
  SectionRow,
} from './types';
import { useSheetDraft } from './useSheetDraft';

export interface EncyclopediaSheetProps<R extends SectionRow, M extends object> {
  definition: SectionDefinition<R, M>;
  isOpen: boolean;
  onClose: () => void;
  record: SectionRecord<R> | null | undefined;
  /** editedSince tells, once the store answered, whether the author changed the record since. */
  onSave: (record: SavedRecord<R>, editedSince: () => boolean) => void;
  props: EncyclopediaSectionProps;
  /** The section's whole list. */
  rows?: readonly R[];
}

const NONE: readonly never[] = [];

/**
 * The sheet of a section: an editable copy of the record in the section's
 * frame, its tabs, picture and analysis. Nothing is stored here: the save
 * button hands the record to onSave.
 */
export function EncyclopediaSheet<R extends SectionRow, M extends object>({
  definition,
  isOpen,
  onClose,
  record,
  onSave,
  props,
  rows = NONE,
}: EncyclopediaSheetProps<R, M>) {
  const { showToast } = useModals();
  const { sheet, texts } = definition;
  const [mounted, setMounted] = useState(false);
  const [tab, setTab] = useState(sheet.tabs[0]?.id ?? '');
  const { draft, actions } = useSheetDraft(definition, record, isOpen);
  const latest = useRef(draft);
  latest.current = draft;
  const crop = useImageCrop({ keepFrame: true });
  const analysisOptions = sheet.analysis;
  const analysis = useAiAnalysis({
    promptHead: analysisOptions?.promptHead() ?? '',
    labelLine: analysisOptions?.labelLine ?? '',
    record: () => (latest.current && analysisOptions ? analysisOptions.record(latest.current) : {}),
    prompt:
      analysisOptions?.prompt &&
      (() => (latest.current && analysisOptions.prompt ? analysisOptions.prompt(latest.current) : '')),
    successToast: analysisOptions?.successToast ?? '',
    errorToast: analysisOptions?.errorToast ?? '',
    showToast,
  });

  const [wasOpen, setWasOpen] = useState(isOpen);
  if (wasOpen !== isOpen) {
    setWasOpen(isOpen);
    if (!isOpen) analysis.dismiss();
  }

  useEffect(() => setMounted(true), []);

  if (!mounted) return null;

  let body: ReactNode = null;
  if (isOpen && draft) {
    const color = typeof sheet.color === 'function' ? sheet.color(draft, props) : sheet.color;
    const context: SheetContext<R, M> = {
      ...draft,
      ...actions,
      props,
      rows,
      color,
      picture: (options = {}) =>
        sheet.picture ? (
          <SheetPictureArea image={draft.record.image} icon={sheet.icon} onChoose={crop.choose} {...options} />
        ) : null,
    };
    const encoded = (shown: SheetDraft<R, M>) => {
      const fields = definition.metadata.recordFields?.(shown.metadata);
      return encodeDraft(fields ? { ...shown, record: { ...shown.record, ...fields } } : shown);
    };
    const save = () => {
      const name = draft.record[definition.nameField];
      if (typeof name !== 'string' || name.trim() === '') showToast(texts.nameMissing, 'error');
      else {
        const sent = encoded(draft);
        onSave(sent, () => !!latest.current && editedSince(sent, encoded(latest.current)));
      }
    };
    const analysisButton = analysisOptions ? <AiAnalysisPanel analysis={analysis} part="button" /> : null;
    const analysisCard = analysisOptions ? (
      <AiAnalysisPanel
        analysis={analysis}
        part="card"
        title={analysisOptions.cardTitle}
        mainField="feedback"
        mainTitle={analysisOptions.mainTitle}
        risksTitle={analysisOptions.risksTitle}
        suggestionsTitle={analysisOptions.suggestionsTitle}
      />
    ) : null;
    const Frame = sheet.frame === 'dialog' ? SheetDialogFrame : SheetFullFrame;
    body = (
      <SheetBoundary
        key="sheet"
        label={sheet.label}
        draftText={() => JSON.stringify({ ...draft.record, metadata: draft.metadata }, null, 2)}
        onSave={save}
        onClose={onClose}
        onFailure={() => setTab(sheet.tabs[0]?.id ?? '')}
      >
        <Frame
          definition={definition}
          context={context}
          tab={tab}
          onTab={setTab}
          onClose={onClose}
          onSave={save}
          analysisButton={analysisButton}
          analysisCard={analysisCard}
        />
      </SheetBoundary>
    );
  }

  return (
    <>
      {createPortal(<AnimatePresence>{body}</AnimatePresence>, document.body)}
      {sheet.picture && (
        <ImageCropDialog
          state={crop}
          title={sheet.picture.title}
          aspect={sheet.picture.aspect}
          confirmLabel="Confirmar"
          accent={sheet.picture.accent}
          onCropped={async (dataUrl) => {
            const store = sheet.picture?.store;
            if (!store || !latest.current) return;
            const image = store === 'data-url' ? dataUrl : await store(latest.current.record, dataUrl);
            actions.setRecord({ image } as unknown as Partial<SectionRecord<R>>);
          }}
          onError={(error) => {
            logFailure('Error saving image', error);
            // A crop that fails is only logged; a file that is not used says why.
            if (error instanceof PictureRejected) showToast(error.message, 'error');
          }}
        />
      )}
    </>
  );
}

import { lazy, Suspense } from 'react';
import type { MetadataObject } from '../../../data/tables/metadataRows';
import type { CharacterMetadata, CharacterRecord } from '../../record/metadata';
import type { DraftActions } from '../useCharacterDraft';

// The canvas library reaches the page only when the tab is first shown.
const RelationshipGraph = lazy(() => import('../../graph/RelationshipGraph'));

interface RelationshipsTabProps {
  record: CharacterRecord;
  metadata: CharacterMetadata;
  actions: DraftActions;
  onRowsWritten?: (table: 'characters') => void;
}

/** The graph of the character's relationships; its own entries go back into the sheet's metadata. */
export function RelationshipsTab({ record, metadata, actions, onRowsWritten }: RelationshipsTabProps) {
  return (
    <div className="h-full min-h-[calc(100vh-200px)]">
      <Suspense fallback={null}>
        <RelationshipGraph
          currentCharId={record.id}
          novelId={record.novel_id}
          currentMetadata={metadata as unknown as MetadataObject}
          onMetadataUpdate={(next) => actions.updateMetadata(() => next as unknown as CharacterMetadata)}
          onRowsWritten={onRowsWritten}
        />
      </Suspense>
    </div>
  );
}

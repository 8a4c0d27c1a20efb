// The sheet's editable copy of a character. Every change goes through a
// functional update, so steps that finish later (the portrait palette, an
// analysis) apply to the latest edits rather than to a copy taken earlier.

import { useMemo, useState } from 'react';
import type { NovelIdList } from '../../data/types';
import type { CharacterMetadata, CharacterRecord } from '../record/metadata';
import { normalizeCharacterMetadata, type NormalizedCharacter } from '../record/normalize';

type Group = 'vitals' | 'physical' | 'psychology' | 'narrative' | 'visuals';

export interface DraftActions {
  setRecord: (patch: Partial<CharacterRecord>) => void;
  updateMetadata: (change: (metadata: CharacterMetadata) => CharacterMetadata) => void;
  setMetadata: <K extends keyof CharacterMetadata>(key: K, value: CharacterMetadata[K]) => void;
  setGroup: <G extends Group>(group: G, patch: Partial<CharacterMetadata[G]>) => void;
  setSagaList: (list: NovelIdList) => void;
}

/**
 * The draft is rebuilt from the character whenever the character or the open
 * flag changes: closing and reopening discards unsaved edits, and a caller
 * that passes a new object after a save has it read again.
 */
export function useCharacterDraft(character: CharacterRecord | null | undefined, isOpen: boolean) {
  const [source, setSource] = useState({ character, isOpen });
  const [draft, setDraft] = useState<NormalizedCharacter | null>(() =>
    character ? normalizeCharacterMetadata(character) : null,
  );

  if (source.character !== character || source.isOpen !== isOpen) {
    setSource({ character, isOpen });
    if (character) setDraft(normalizeCharacterMetadata(character));
    else if (!isOpen) setDraft(null);
  }

  const actions = useMemo<DraftActions>(() => {
    const updateMetadata: DraftActions['updateMetadata'] = (change) =>
      setDraft((current) => current && { ...current, metadata: change(current.metadata) });
    return {
      setRecord: (patch) => setDraft((current) => current && { ...current, record: { ...current.record, ...patch } }),
      updateMetadata,
      setMetadata: (key, value) => updateMetadata((metadata) => ({ ...metadata, [key]: value })),
      setGroup: (group, patch) =>
        updateMetadata((metadata) => ({ ...metadata, [group]: { ...metadata[group], ...patch } })),
      setSagaList: (list) => setDraft((current) => current && { ...current, sagaList: list }),
    };
  }, []);

  return { draft, actions };
}

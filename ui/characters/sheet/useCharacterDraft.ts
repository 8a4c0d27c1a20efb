// The sheet's editable copy of a character. Every change goes through a
// functional update, so steps that finish later (the portrait palette, an
// analysis) apply to the latest edits rather than to a copy taken earlier.

import { useMemo, useState } from 'react';
import type { NovelIdList } from '../../data/types';
import { keepEdits, sentBefore } from '../../shared/keepEdits';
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

/** Whether next is the same character as was (a new one counts as the same once it is stored). */
const sameCharacter = (was: CharacterRecord | null | undefined, next: CharacterRecord) =>
  !!was && (was.id == null || was.id === next.id);

/**
 * The draft is rebuilt from the character whenever the open flag changes or
 * another character is passed: closing and reopening discards unsaved edits.
 * A new object for the same character while the sheet stays open (the stored
 * record after a save) is read into the draft field by field: what the author
 * changed since the draft was read, also while the save ran, stays as typed.
 */
export function useCharacterDraft(character: CharacterRecord | null | undefined, isOpen: boolean) {
  const [source, setSource] = useState(() => ({
    character,
    isOpen,
    read: character ? normalizeCharacterMetadata(character) : null,
  }));
  const [draft, setDraft] = useState<NormalizedCharacter | null>(source.read);

  if (source.character !== character || source.isOpen !== isOpen) {
    const read = character ? normalizeCharacterMetadata(character) : null;
    setSource({ character, isOpen, read });
    const continues = isOpen && source.isOpen && !!character && sameCharacter(source.character, character);
    // Edits are told apart from what the draft was read from, or, for the
    // record a save handed back, from what that save was sent.
    const sent = character && sentBefore(character);
    const base = sent ? normalizeCharacterMetadata(sent as CharacterRecord) : source.read;
    if (read && continues && base) setDraft((current) => (current ? keepEdits(base, current, read) : read));
    else if (read) setDraft(read);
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

// Reading a stored character row into the record, metadata and saga list a
// sheet edits. Older English words and the older single faction link are
// upgraded here, in memory only: the row changes when the sheet is saved.

import type { NovelIdList } from '../../data/types';
import { logFailure } from '../../data/failure';
import { isRecord } from '../../data/jsonColumns';
import {
  DEFAULT_COLORS,
  DEFAULT_LOADOUT,
  DEFAULT_NARRATIVE,
  DEFAULT_PHYSICAL,
  DEFAULT_PSYCHOLOGY,
  DEFAULT_TAGS,
  DEFAULT_TRAITS,
  LEGACY_TAG_WORDS,
  LEGACY_TRAIT_WORDS,
  type CharacterMetadata,
  type CharacterRecord,
  type CharacterTrait,
  type CharacterVitals,
} from './metadata';

export interface NormalizedCharacter {
  record: CharacterRecord;
  metadata: CharacterMetadata;
  sagaList: NovelIdList;
}

type Stored = Record<string, unknown>;

/** Text is parsed (empty text as the empty value); anything else is taken as it is. Throws on text that does not parse. */
function parseColumn(value: unknown, empty: string): unknown {
  if (typeof value === 'string') return JSON.parse(value === '' ? empty : value);
  return value ?? JSON.parse(empty);
}

const upgradeWord = (words: Readonly<Record<string, string>>, word: unknown) =>
  typeof word === 'string' && Object.hasOwn(words, word) ? words[word] : word;

function readTraits(stored: unknown): CharacterTrait[] {
  const traits = Array.isArray(stored) && stored.length > 0 ? (stored as CharacterTrait[]) : DEFAULT_TRAITS;
  return traits.map((trait) => {
    const upgraded = { ...trait, name: upgradeWord(LEGACY_TRAIT_WORDS, trait.name) as string };
    if (trait.secondaryName !== undefined) {
      upgraded.secondaryName = upgradeWord(LEGACY_TRAIT_WORDS, trait.secondaryName) as string;
    }
    return upgraded;
  });
}

function readTags(stored: unknown): string[] {
  const tags = Array.isArray(stored) ? (stored as string[]) : DEFAULT_TAGS;
  return tags.map((tag) => upgradeWord(LEGACY_TAG_WORDS, tag) as string);
}

function readVitals(stored: unknown): CharacterVitals {
  const vitals = isRecord(stored) ? stored : {};
  let factionIds: unknown = [];
  if (vitals.faction_ids !== undefined) factionIds = vitals.faction_ids;
  else if (vitals.faction_id !== undefined && vitals.faction_id !== null) factionIds = [vitals.faction_id];
  return {
    age: '',
    height: '',
    origin: '',
    archetype: '',
    nicknames: '',
    rank: '',
    faction_ids: factionIds as number[],
    ...vitals,
  };
}

const group = <T extends object>(defaults: T, stored: unknown): T => ({
  ...defaults,
  ...(isRecord(stored) ? stored : {}),
});

/** The editable metadata of a parsed stored object. */
export function metadataFromStored(stored: Stored): CharacterMetadata {
  const { secondary_novels: _notHere, ...kept } = stored;
  return {
    ...kept,
    tags: readTags(stored.tags),
    traits: readTraits(stored.traits),
    visuals: isRecord(stored.visuals)
      ? (stored.visuals as CharacterMetadata['visuals'])
      : { colors: [...DEFAULT_COLORS] },
    vitals: readVitals(stored.vitals),
    physical: group(DEFAULT_PHYSICAL, stored.physical),
    psychology: group(DEFAULT_PSYCHOLOGY, stored.psychology),
    narrative: group(DEFAULT_NARRATIVE, stored.narrative),
    relationships: Array.isArray(stored.relationships) ? stored.relationships : [],
    customAttributes: Array.isArray(stored.customAttributes)
      ? (stored.customAttributes as CharacterMetadata['customAttributes'])
      : [],
    loadout: Array.isArray(stored.loadout)
      ? (stored.loadout as CharacterMetadata['loadout'])
      : DEFAULT_LOADOUT.map((slot) => ({ ...slot })),
  };
}

/** What a sheet shows for a metadata text it cannot read: nothing is invented, and nothing breaks. */
export function unreadableMetadata(): CharacterMetadata {
  return {
    tags: [],
    traits: [],
    visuals: { colors: [] },
    vitals: { age: '', height: '', origin: '', archetype: '', nicknames: '' },
    physical: { hair: '', eyes: '', skin: '', build: '', accessories: '' },
    psychology: { fears: '', desires: '', motivation: '' },
    narrative: { ...DEFAULT_NARRATIVE },
    relationships: [],
  };
}

function readMetadata(value: unknown): CharacterMetadata {
  try {
    const stored = parseColumn(value, '{}');
    return metadataFromStored(isRecord(stored) ? stored : {});
  } catch (error) {
    logFailure('Error parsing metadata:', error);
    return unreadableMetadata();
  }
}

/** The two JSON columns are read independently: a broken saga list leaves the metadata alone. */
function readSagaList(value: unknown): NovelIdList {
  try {
    const list = parseColumn(value, '[]');
    return Array.isArray(list) ? (list as NovelIdList) : [];
  } catch (error) {
    logFailure('Error parsing metadata:', error);
    return [];
  }
}

export function normalizeCharacterMetadata(row: CharacterRecord): NormalizedCharacter {
  return {
    record: { ...row },
    metadata: readMetadata(row.metadata),
    sagaList: readSagaList(row.secondary_novels),
  };
}

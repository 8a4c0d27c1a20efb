// The characters feature: the character record, its full-screen sheet, the avatar, the cast panel and the characters page.

export { CharacterAvatar } from './CharacterAvatar';
export { CharacterDescription, CharacterIdentity } from './CharacterIdentity';
export { CharacterSheet } from './sheet/onDemand';
export type { CharacterSheetProps } from './sheet/CharacterSheet';
export { CastPanel, type CastPanelProps } from './cast/CastPanel';
export { CharactersPage } from './page/CharactersPage';
export { useSheetSession } from './openers/useSheetSession';
export { useSheetLists } from './openers/useSheetLists';
export type { CharacterMetadata, CharacterRecord, CharacterTrait } from './record/metadata';
export { CHARACTER_ROLES, DEFAULT_TAGS, DEFAULT_TRAITS, accessoryList } from './record/metadata';
export { normalizeCharacterMetadata } from './record/normalize';
export { computeProfileCompleteness } from './record/completeness';
export { findSagaVersions } from './record/sagaVersions';
export type { CharacterToSave } from './record/save';

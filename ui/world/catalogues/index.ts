// The world catalogues: the encyclopedia sections built on the core's pattern.

export { MagicSystemsList } from './magic/MagicSystemsList';
export { MAGIC_TYPES, MAGIC_FREQUENCIES, type MagicSystemMetadata } from './magic/magic';
export { CulturesList } from './cultures/CulturesList';
export { CULTURE_TYPES, type CultureMetadata } from './cultures/culture';
export { BestiaryList } from './bestiary/BestiaryList';
export { SPECIES_TYPES, type BestiaryEntryMetadata } from './bestiary/bestiary';

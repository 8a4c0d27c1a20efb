// The world catalogues: the encyclopedia sections built on the core's pattern.

export { MagicSystemsList } from './magic/MagicSystemsList';
export { MAGIC_TYPES, MAGIC_FREQUENCIES, type MagicSystemMetadata } from './magic/magic';
export { CulturesList } from './cultures/CulturesList';
export { CULTURE_TYPES, type CultureMetadata } from './cultures/culture';
export { BestiaryList } from './bestiary/BestiaryList';
export { SPECIES_TYPES, type BestiaryEntryMetadata } from './bestiary/bestiary';
export { ItemsList } from './items/ItemsList';
export { ItemCard } from './items/ItemCard';
export { ITEM_TYPES, ITEM_RARITIES, RARITY_STYLES, type ItemMetadata } from './items/itemMetadata';
export { FactionsList } from './factions/FactionsList';
export { FactionCard } from './factions/FactionCard';
export { PowerSlider } from './factions/PowerSlider';
export { FACTION_TYPES, type FactionMetadata } from './factions/factionMetadata';
export { SheetTextField } from './common';

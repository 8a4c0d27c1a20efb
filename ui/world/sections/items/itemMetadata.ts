// An item of the world: its types and rarities, the metadata its sheet edits
// with the defaults it starts from, and the names its card shows.

import type { CustomAttribute } from '../../../sheets';
import type { Faction, Item, Location } from '../../../data/types';

export const ITEM_TYPES = [
  'Arma',
  'Armadura',
  'Accesorio',
  'Herramienta',
  'Vehículo',
  'Reliquia',
  'Libro/Scroll',
  'Poción',
  'Tecnología',
  'Mágico',
  'Otro',
] as const;

export const NEW_ITEM_TYPE = 'Objeto';
export const DEFAULT_RARITY = 'Común';

export interface Rarity {
  label: string;
  glow: string;
}

const COMMON: Rarity = { label: 'Común', glow: 'rgba(148, 163, 184, 0.2)' };

export const ITEM_RARITIES: readonly Rarity[] = [
  COMMON,
  { label: 'Poco Común', glow: 'rgba(74, 222, 128, 0.4)' },
  { label: 'Raro', glow: 'rgba(96, 165, 250, 0.5)' },
  { label: 'Épico', glow: 'rgba(192, 132, 252, 0.6)' },
  { label: 'Legendario', glow: 'rgba(251, 191, 36, 0.7)' },
  { label: 'Artefacto', glow: 'rgba(248, 113, 113, 0.8)' },
];

/** The chip of each rarity: the hue's light tone on the hue at 10 %, bordered by the hue at 20 %. */
export const RARITY_STYLES: Readonly<Record<string, string>> = {
  Común: 'text-slate-300 bg-slate-500/10 border-slate-500/20',
  'Poco Común': 'text-green-300 bg-green-500/10 border-green-500/20',
  Raro: 'text-blue-300 bg-blue-500/10 border-blue-500/20',
  Épico: 'text-purple-300 bg-purple-500/10 border-purple-500/20',
  Legendario: 'text-amber-300 bg-amber-500/10 border-amber-500/20',
  Artefacto: 'text-red-300 bg-red-500/10 border-red-500/20',
};

/** The rarity a stored text is drawn as: an empty or unknown one as "Común". */
export function rarityOf(text: string | null | undefined): Rarity {
  return ITEM_RARITIES.find((rarity) => rarity.label === text) ?? COMMON;
}

export const rarityStyle = (text: string | null | undefined) => RARITY_STYLES[rarityOf(text).label];

export interface ItemAbility {
  id: number;
  name: string;
  effect: string;
}

export interface ItemVariation {
  id: number;
  name: string;
  description: string;
}

export interface Rune {
  id: number;
  symbol: string;
  color: string;
  name: string;
  effect: string;
}

export interface ItemProperties {
  value?: string;
  weight?: string;
  material?: string;
  condition?: string;
  quantity?: string;
  is_unique?: boolean;
  owner_id?: number | null;
  owner_ids?: number[];
  faction_ids?: number[];
  [key: string]: unknown;
}

export interface ItemMetadata {
  properties: ItemProperties;
  abilities: ItemAbility[];
  variations: ItemVariation[];
  sub_items: number[];
  lore: { creator: string; age: string; original_location: string; legends: string; [key: string]: unknown };
  technical: {
    dimensions: string;
    weight_kg: string;
    energy_source: string;
    complexity: string;
    [key: string]: unknown;
  };
  runes: Rune[];
  customAttributes: CustomAttribute[];
  /** The author's notes of the Notas tab. */
  notes: string;
}

export const itemMetadataDefaults = (): ItemMetadata => ({
  properties: { value: '', weight: '', material: '', condition: '', quantity: '1', is_unique: false },
  abilities: [],
  variations: [],
  sub_items: [],
  lore: { creator: '', age: '', original_location: '', legends: '' },
  technical: { dimensions: '', weight_kg: '', energy_source: '', complexity: '1' },
  runes: [],
  customAttributes: [],
  notes: '',
});

/** The grid of an item sheet's short text fields. */
export const ITEM_FIELD_GRID = 'grid grid-cols-1 gap-4 sm:grid-cols-2';

export const newAbility = (): ItemAbility => ({ id: Date.now(), name: 'Nueva Habilidad', effect: '' });
export const newVariation = (): ItemVariation => ({ id: Date.now(), name: 'Variante A', description: '' });
export const newRune = (): Rune => ({
  id: Date.now(),
  symbol: 'Arcana',
  color: '#fbbf24',
  name: 'Nueva Runa',
  effect: '',
});

interface ParentLists {
  factions: readonly Pick<Faction, 'id' | 'name'>[];
  items: readonly Pick<Item, 'id' | 'name'>[];
  locations: readonly Pick<Location, 'id' | 'name'>[];
}

/** The name of a record's superior (a faction, item or location), or "" when it is unset or gone. */
export function parentName(
  record: { parent_id?: number | null; parent_type?: string | null },
  lists: Partial<ParentLists>,
): string {
  const { parent_id: id, parent_type: type } = record;
  if (id == null || !type) return '';
  const list =
    type === 'faction'
      ? lists.factions
      : type === 'item'
        ? lists.items
        : type === 'location'
          ? lists.locations
          : undefined;
  return list?.find((row) => row.id === id)?.name ?? '';
}

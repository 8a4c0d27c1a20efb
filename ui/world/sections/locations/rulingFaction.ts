// The ruling faction of a location ("Soberanía") and what the sheet takes
// from it: the theme colour and the motto.

import type { Faction } from '../../../data/types';

export const DEFAULT_LOCATION_COLOR = '#3b82f6';

const HEX_COLOR = /^#[0-9a-f]{6}$/i;

type Stored = Record<string, unknown>;

/** The faction's metadata; unreadable text reads as nothing (it is read on every render, so not logged). */
function factionMetadata(faction: Faction): unknown {
  const { metadata } = faction;
  if (metadata && typeof metadata === 'object') return metadata;
  try {
    return JSON.parse(String(metadata));
  } catch {
    return null;
  }
}

const field = (value: unknown, key: string): unknown =>
  value && typeof value === 'object' ? (value as Stored)[key] : undefined;

export function rulingFaction(
  factions: readonly Faction[] | undefined,
  factionId: number | null | undefined,
): Faction | undefined {
  return factionId == null ? undefined : factions?.find((faction) => faction.id === factionId);
}

/** The faction's primary colour (#rrggbb), or the locations' blue when it has none or it does not parse. */
export function factionColor(faction: Faction | undefined): string {
  if (!faction) return DEFAULT_LOCATION_COLOR;
  const primary = field(field(factionMetadata(faction), 'colors'), 'primary');
  return typeof primary === 'string' && HEX_COLOR.test(primary) ? primary : DEFAULT_LOCATION_COLOR;
}

/** The faction's motto as its sheet keeps it (lore.motto; older rows in their motto column), or null. */
export function factionMotto(faction: Faction): string | null {
  const lore = field(factionMetadata(faction), 'lore');
  const motto = lore && typeof field(lore, 'motto') === 'string' ? field(lore, 'motto') : faction.motto;
  return typeof motto === 'string' && motto.trim() !== '' ? motto : null;
}

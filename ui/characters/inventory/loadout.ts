import { DEFAULT_LOADOUT, type CharacterMetadata, type LoadoutEntry } from '../record/metadata';

export const loadoutOf = (metadata: CharacterMetadata): LoadoutEntry[] => metadata.loadout ?? [...DEFAULT_LOADOUT];

export const newSlot = (now = Date.now()): LoadoutEntry => ({
  id: `slot_${now}`,
  label: 'Equipo',
  icon: 'Box',
  itemId: null,
});

/** The loadout with the slot of that id replaced (or removed when next is null). */
export function withSlot(metadata: CharacterMetadata, id: string, next: LoadoutEntry | null): CharacterMetadata {
  const loadout = loadoutOf(metadata).flatMap((slot) => (slot.id !== id ? [slot] : next ? [next] : []));
  return { ...metadata, loadout };
}

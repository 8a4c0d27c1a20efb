// A comma list text ("Gélido, Tropical") read as chips and written back.

import { toggled } from '../../shared/lists';

/** The chips: the text split at commas, trimmed, empties dropped. */
export function commaChips(text: string | null | undefined): string[] {
  return (text ?? '')
    .split(',')
    .map((chip) => chip.trim())
    .filter((chip) => chip !== '');
}

export const joinChips = (chips: readonly string[]): string => chips.join(', ');

/** A suggestion button: removes the chip when present, adds it otherwise. */
export function toggleChip(text: string | null | undefined, chip: string): string {
  return joinChips(toggled(commaChips(text), chip));
}

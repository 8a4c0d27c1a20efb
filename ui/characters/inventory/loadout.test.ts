import { describe, expect, it } from 'vitest';
import { loadoutOf, withSlot } from './loadout';
import { normalizeCharacterMetadata } from '../record/normalize';

describe('equipment slots', () => {
  it('starts from the four default slots and replaces or removes one by id', () => {
    const { metadata } = normalizeCharacterMetadata({ name: 'A' });
    expect(loadoutOf(metadata).map((slot) => slot.label)).toEqual(['Primario', 'Secundario', 'Accesorio', 'Reliquia']);
    const filled = withSlot(metadata, 'slot2', { id: 'slot2', label: 'Escudo', icon: 'Shield', itemId: 4 });
    expect(loadoutOf(withSlot(filled, 'slot1', null)).map((slot) => [slot.label, slot.itemId])).toEqual([
      ['Escudo', 4],
      ['Accesorio', null],
      ['Reliquia', null],
    ]);
  });
});

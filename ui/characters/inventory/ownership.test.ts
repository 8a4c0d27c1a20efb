import { describe, expect, it } from 'vitest';
import { loadoutOf, withSlot } from './loadout';
import { ownsItem, withOwner, withoutOwner } from './ownership';
import { normalizeCharacterMetadata } from '../record/normalize';

const properties = (metadata: Record<string, unknown> | null) =>
  (metadata as { properties?: unknown } | null)?.properties;

describe('item ownership', () => {
  it.each([
    ['a unique item owned by another moves', { is_unique: true, owner_id: 3 }, 8, { is_unique: true, owner_id: 8 }],
    ['a non-unique item owned by [3, 5] gains 8', { owner_ids: [3, 5] }, 8, { owner_ids: [3, 5, 8] }],
    ['no is_unique counts as non-unique', { owner_id: 3 }, 8, { owner_id: 3, owner_ids: [8] }],
    ['is_unique must be true itself', { is_unique: 'sí', owner_ids: [] }, 8, { is_unique: 'sí', owner_ids: [8] }],
    ['a repeated assignment adds nothing', { owner_ids: [3, 8] }, 8, undefined],
    ['a unique item already owned stays', { is_unique: true, owner_id: 8 }, 8, undefined],
  ])('%s', (_, stored, character, expected) => {
    expect(properties(withOwner({ rarity: 'x', properties: stored }, character))).toEqual(expected);
  });

  it.each([
    ['8 leaves [3, 5, 8]', { owner_ids: [3, 8, 5, 8] }, { owner_ids: [3, 5] }],
    ['a unique item of 8 is owned by nobody', { is_unique: true, owner_id: 8 }, { is_unique: true, owner_id: null }],
    ['a unique item another took meanwhile stays theirs', { is_unique: true, owner_id: 3 }, undefined],
  ])('removing: %s', (_, stored, expected) => {
    expect(properties(withoutOwner({ properties: stored }, 8))).toEqual(expected);
  });

  it('keeps every other field of the item', () => {
    expect(withOwner({ lore: 'antigua', properties: { weight: 2 } }, 8)).toEqual({
      lore: 'antigua',
      properties: { weight: 2, owner_ids: [8] },
    });
  });

  it.each([
    [JSON.stringify({ properties: { owner_id: 8 } }), true],
    [{ properties: { owner_ids: [1, 8] } }, true],
    [JSON.stringify({ properties: { owner_ids: [1] } }), false],
    ['{roto', false],
    [null, false],
  ])('owns %j: %s', (metadata, owned) => {
    expect(ownsItem({ metadata: metadata as never }, 8)).toBe(owned);
  });
});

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

// The properties group of an item's metadata: owners and factions.
import { describe, expect, it } from 'vitest';
import { ownsItem, withFaction, withOwner, withoutFaction, withoutOwner } from './itemProperties';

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

describe('item properties', () => {
  // A properties group that is not an object (an array, a text) is read as empty by every
  // helper alike, and a change writes a plain object in its place, never index keys.
  it.each([
    ['an owner', (metadata: Record<string, unknown>) => withOwner(metadata, 8), { owner_ids: [8] }],
    ['a faction', (metadata: Record<string, unknown>) => withFaction(metadata, 2), { faction_ids: [2] }],
  ])('adding %s to properties stored as an array or a text', (_, change, expected) => {
    for (const stored of [['espada', 'escudo'], 'roto']) {
      expect(change({ lore: 'x', properties: stored })).toEqual({ lore: 'x', properties: expected });
    }
  });

  it('removing from properties stored as an array finds no owner and no faction', () => {
    expect(withoutOwner({ properties: [8] }, 8)).toBeNull();
    expect(withoutFaction({ properties: [2] }, 2)).toEqual({ properties: { faction_ids: [] } });
  });
});

import { describe, expect, it, vi } from 'vitest';
import type { Item } from '../../../data/types';
import { encodeDraft, readDraft, searchRows } from '../../pattern';
import { ITEMS_SECTION } from './itemsSection';
import { itemMetadataDefaults, parentName, rarityOf, rarityStyle, RARITY_STYLES } from './itemMetadata';

const item = (fields: Partial<Item>): Item =>
  ({ id: 1, novel_id: 7, name: 'Espada', type: null, secondary_novels: '[]', metadata: '{}', ...fields }) as Item;

/** The metadata a sheet opened on the record saves back, unchanged. */
const savedBack = (metadata: unknown) =>
  JSON.parse(encodeDraft(readDraft(ITEMS_SECTION, item({ metadata: metadata as string }))).metadata);

describe('opening an item', () => {
  const defaults = itemMetadataDefaults();
  it.each([
    {
      case: 'properties holding only owner_ids keeps them, without a quantity, every other key at its default',
      stored: { properties: { owner_ids: [4] } },
      expected: { ...defaults, properties: { owner_ids: [4] } },
    },
    {
      case: 'an unknown top-level key is gone, the notes are kept',
      stored: { legacy: true, notes: 'Forjada en secreto', runes: null },
      expected: { ...defaults, notes: 'Forjada en secreto' },
    },
    { case: 'an empty column opens at the defaults', stored: '', expected: defaults },
  ])('$case', ({ stored, expected }) => {
    expect(savedBack(typeof stored === 'string' ? stored : JSON.stringify(stored))).toEqual(expected);
  });

  it('starts from the defaults and logs when the metadata does not parse, keeping the linked novels', () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const draft = readDraft(ITEMS_SECTION, item({ metadata: '{broken', secondary_novels: '[3]' }));
    expect(draft.metadata).toEqual(defaults);
    expect(draft.sagaList).toEqual([3]);
    expect(log.mock.calls[0]?.[0]).toContain('Error parsing item metadata');
    log.mockRestore();
  });
});

describe('searching items', () => {
  const rows = [
    item({ id: 1, name: 'Hacha', type: 'Arma' }),
    item({ id: 2, name: 'Coraza', type: 'Armadura' }),
    item({ id: 3, name: 'La ARMAdura del rey', type: 'Reliquia' }),
    item({ id: 4, name: 'Anillo', type: null }),
    item({ id: 5, name: 'Poción', type: 'Poción' }),
  ];
  it.each([
    { text: 'arma', ids: [1, 2, 3] },
    { text: 'anillo', ids: [4] },
    { text: 'reliquia', ids: [3] },
    { text: '', ids: [1, 2, 3, 4, 5] },
  ])('"$text" finds $ids', ({ text, ids }) => {
    expect(searchRows(rows, text, ITEMS_SECTION.searchFields).map((row) => row.id)).toEqual(ids);
  });
});

describe('rarity and parent', () => {
  it.each([
    { stored: 'Épico', label: 'Épico' },
    { stored: 'Mítico', label: 'Común' },
    { stored: '', label: 'Común' },
    { stored: null, label: 'Común' },
  ])('rarity $stored is drawn as $label', ({ stored, label }) => {
    expect(rarityOf(stored).label).toBe(label);
    expect(rarityStyle(stored)).toBe(RARITY_STYLES[label]);
  });

  it.each([
    { parent: { parent_id: 2, parent_type: 'faction' }, name: 'Gremio' },
    { parent: { parent_id: 5, parent_type: 'item' }, name: 'Vaina' },
    { parent: { parent_id: 9, parent_type: 'location' }, name: 'Torre' },
    { parent: { parent_id: 99, parent_type: 'faction' }, name: '' },
    { parent: { parent_id: 2, parent_type: null }, name: '' },
  ])('parent $parent is named "$name"', ({ parent, name }) => {
    const lists = {
      factions: [{ id: 2, name: 'Gremio' }],
      items: [{ id: 5, name: 'Vaina' }],
      locations: [{ id: 9, name: 'Torre' }],
    };
    expect(parentName(parent, lists)).toBe(name);
  });
});

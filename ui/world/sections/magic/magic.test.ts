import { describe, expect, it } from 'vitest';
import { mergeTopLevel } from '../../pattern';
import { addTier, magicCardFacts, magicDefaults, rarityTone } from './magic';

describe('a magic system card', () => {
  it('shows its fallbacks without fundamentals', () => {
    const facts = magicCardFacts({ description: null, metadata: JSON.stringify({ rules: {} }) });
    expect(facts).toMatchObject({
      rarity: 'Común',
      tone: 'pink',
      source: 'Origen Desconocido',
      cost: '"Sin coste aparente"',
      spells: 0,
      hasLimitations: false,
      hasLaws: false,
    });
    expect(magicCardFacts({ description: '', metadata: 'not json' }).rarity).toBe('Común');
  });

  it('reads laws, limitations, spells and the cost in quotes', () => {
    const metadata = {
      fundamentals: { cost: 'Fatiga', rarity: 'Único' },
      rules: { laws: 'Nada se crea', limitations: '' },
      spells: [{ id: 1, name: 'Luz', effect: '' }],
    };
    expect(magicCardFacts({ description: 'x', metadata })).toMatchObject({
      cost: '"Fatiga"',
      tone: 'amber',
      spells: 1,
      hasLaws: true,
      hasLimitations: false,
    });
  });

  it.each([
    ['Legendario', 'amber'],
    ['Único', 'amber'],
    ['Raro', 'purple'],
    ['Poco común', 'pink'],
    ['Universal', 'pink'],
  ] as const)('frequency %s gives a %s chip', (rarity, tone) => {
    expect(rarityTone(rarity)).toBe(tone);
  });
});

describe('power tiers', () => {
  it('never renumber: 1, 2, 3, remove 1, add one gives 2, 3, 3', () => {
    const three = addTier(addTier(magicDefaults().power_tiers));
    expect(three.map((tier) => tier.level)).toEqual([1, 2, 3]);
    const after = addTier(three.filter((tier) => tier.level !== 1));
    expect(after.map((tier) => tier.level)).toEqual([2, 3, 3]);
    expect(after[2]).toEqual({ level: 3, name: 'Nuevo Rango', abilities: '' });
  });

  it('a stored empty list stays empty and a system without tiers starts with "Iniciado"', () => {
    expect(mergeTopLevel(magicDefaults(), { power_tiers: [] }).power_tiers).toEqual([]);
    expect(mergeTopLevel(magicDefaults(), {}).power_tiers).toEqual([{ level: 1, name: 'Iniciado', abilities: '' }]);
  });

  it('keeps the notes and the laws it has no input for', () => {
    const merged = mergeTopLevel(magicDefaults(), { notes: 'Equilibrio', rules: { laws: 'Ley 1' } });
    expect(merged.notes).toBe('Equilibrio');
    expect(merged.rules).toEqual({ laws: 'Ley 1' });
  });
});

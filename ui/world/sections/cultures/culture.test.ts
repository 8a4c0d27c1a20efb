import { describe, expect, it } from 'vitest';
import { cultureCardFacts, homelandValue } from './culture';

describe('a culture card', () => {
  it.each([
    ['gods and two magic systems', { beliefs: { gods_entities: 'Ra', practiced_magic: [4, 9] } }, 3, true],
    ['gods only', { beliefs: { gods_entities: 'Ra' } }, 1, true],
    ['magic only', { beliefs: { practiced_magic: [4] } }, 1, false],
    ['neither', { beliefs: {} }, 0, false],
    ['no metadata', {}, 0, false],
  ])('%s: "Creencias" %i, religion badge %s', (_case, metadata, count, religion) => {
    const facts = cultureCardFacts({ description: null, metadata: JSON.stringify(metadata) });
    expect(facts.beliefs).toBe(count);
    expect(facts.hasReligion).toBe(religion);
  });

  it('without identity shows its fallbacks', () => {
    expect(cultureCardFacts({ description: '', metadata: '{}' })).toMatchObject({
      socialStructure: 'No Registrada',
      language: 'Dialecto Desconocido',
      hasTraditions: false,
    });
  });

  it('stores the homeland as a number, or null for no territory', () => {
    expect(homelandValue('')).toBeNull();
    expect(homelandValue('12')).toBe(12);
  });
});

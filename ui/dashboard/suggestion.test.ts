import { describe, expect, it } from 'vitest';
import { pickSuggestion, suggestionCandidates } from './suggestion';

const novels = [{ id: 4 }, { id: 2 }];
const ana = { name: 'Ana' };
const bruno = { name: 'Bruno' };

describe('writing suggestion', () => {
  it.each([
    ['no character', [], 'Es un buen momento para escribir un monólogo interior de tu protagonista.'],
    [
      'a character without a name',
      [{ name: '' }],
      'Es un buen momento para escribir un monólogo interior de tu protagonista.',
    ],
    ['one character', [ana], 'Es un buen momento para escribir un monólogo interior de Ana.'],
    ['two characters', [ana, bruno], '¿Qué pasaría si Ana y Bruno se encontraran en secreto?'],
  ])('scene with %s', (_, characters, text) => {
    expect(suggestionCandidates({ novels, characters, locations: [] })[0]?.text).toBe(text);
  });

  it.each([
    ['no character', [], 'Tus personajes necesitan más profundidad. Define sus miedos y deseos.'],
    ['one character', [ana], '¿Cuál es el mayor miedo de Ana? Explóralo en una escena retrospectiva.'],
    ['two characters', [ana, bruno], '¿Cuál es el mayor miedo de Ana? Explóralo en una escena retrospectiva.'],
  ])('character development with %s', (_, characters, text) => {
    expect(suggestionCandidates({ novels, characters, locations: [] })[2]?.text).toBe(text);
  });

  it.each([
    ['no location', [], 'Tu mundo necesita más lugares memorables. ¿Por qué no creas uno nuevo hoy?'],
    [
      'two locations',
      [{ name: 'Puerto Gris' }, { name: 'Valle' }],
      'La ubicación "Puerto Gris" tiene secretos por descubrir. ¿Podrías detallar su historia?',
    ],
  ])('world expansion with %s', (_, locations, text) => {
    expect(suggestionCandidates({ novels, characters: [], locations })[1]?.text).toBe(text);
  });

  it.each([
    [0, 'scene', 'Ir al Editor', '/novelas/editor?id=4'],
    [0.34, 'lore', 'Ir a Worldbuilding', '/worldbuilding?novelId=4'],
    [0.99, 'character', 'Ver Personajes', '/personajes'],
  ])('r = %s picks %s, built for the most recent novel', (r, type, action, link) => {
    expect(pickSuggestion({ novels, characters: [ana], locations: [] }, r)).toMatchObject({
      type,
      action,
      link,
      novelId: 4,
    });
  });

  it('gives none without a novel', () => {
    expect(pickSuggestion({ novels: [], characters: [ana], locations: [{ name: 'X' }] }, 0.5)).toBeNull();
  });
});

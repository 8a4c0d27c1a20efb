// Lexicon names with every printable ASCII punctuation character inside them
// (and doubled on their own), and the other things names carry: apostrophes,
// dots, brackets, slashes, quotes, emoji, combining accents, right-to-left
// letters. No name occurs inside another, so each is underlined on its own.
const ASCII_PUNCTUATION = [...'!"#$%&\'()*+,-./:;<=>?@[\\]^_`{|}~'];
export const LEXICON_NAMES = [
  ...ASCII_PUNCTUATION.map((mark) => `ka${mark}ri`),
  ...ASCII_PUNCTUATION.map((mark) => `${mark}${mark}`),
  'medio-elfo',
  'a-b-c',
  'O’Neil',
  "D'Arcy",
  'Sr. Pérez',
  '(Ka)',
  '[Ur]',
  '{Zo}',
  'Ur/Ka',
  'Ur\\Ka',
  '«Vado»',
  '“Nim”',
  '🐉',
  'Dra🐉go',
  '👩‍👩‍👧',
  'Ne\u0301mo',
  'שָׁלוֹם',
  'السلام',
  '-a',
  'a-',
  '.*',
  '\\d+',
  '$1',
];

// The chapter the editor benchmarks type into and open: one sentence per paragraph, every seventh
// paragraph opening with an emphasised word, and the lexicon they underline.

export const SENTENCE =
  'La lluvia golpeaba los cristales mientras Ilvana repasaba el mapa de Súlvar contando los pasos hasta el puerto.';
const PER_PARAGRAPH = SENTENCE.split(' ').length;

export const LEXICON = [
  ...['Ilvana', 'Marhen', 'Súlvar', 'Tórin', 'Kesh', 'Aldrüm', 'Véspera', 'Ónix', 'Quelar', 'Brisa'],
  ...['Yarrow', 'Ethel', 'Zafra', 'Nímbor', 'Larkin', 'Osric', 'Peregrín', 'Umbra', 'Dácil', 'Hesper'],
];

/** The HTML of a chapter of about `words` words (whole paragraphs), with `sentence` in each. */
export const chapterHtml = (words, sentence = SENTENCE) =>
  Array.from(
    { length: Math.ceil(words / PER_PARAGRAPH) },
    (_, i) => `<p>${i % 7 === 0 ? '<em>Aparte.</em> ' : ''}${sentence}</p>`,
  ).join('');

/** The words of such HTML, counted as the editor counts them. */
export const countWords = (html) =>
  html
    .replace(/<[^>]+>/g, ' ')
    .split(' ')
    .filter(Boolean).length;

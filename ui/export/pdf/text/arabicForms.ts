// Arabic letters joined as they are written: each letter takes its isolated,
// final, initial or medial form from the font's presentation forms, and lam
// followed by alef becomes their ligature. The text stays in reading order.

/** Letters in the order of their forms from U+FE80, with how many forms each has (2: joins on the right only). */
const BASIC: readonly [number, number][] = [
  [0x621, 1],
  [0x622, 2],
  [0x623, 2],
  [0x624, 2],
  [0x625, 2],
  [0x626, 4],
  [0x627, 2],
  [0x628, 4],
  [0x629, 2],
  [0x62a, 4],
  [0x62b, 4],
  [0x62c, 4],
  [0x62d, 4],
  [0x62e, 4],
  [0x62f, 2],
  [0x630, 2],
  [0x631, 2],
  [0x632, 2],
  [0x633, 4],
  [0x634, 4],
  [0x635, 4],
  [0x636, 4],
  [0x637, 4],
  [0x638, 4],
  [0x639, 4],
  [0x63a, 4],
  [0x641, 4],
  [0x642, 4],
  [0x643, 4],
  [0x644, 4],
  [0x645, 4],
  [0x646, 4],
  [0x647, 4],
  [0x648, 2],
  [0x649, 2],
  [0x64a, 4],
];

/** Persian and Urdu letters: their first form and how many forms. */
const EXTENDED: readonly [number, number, number][] = [
  [0x67e, 0xfb56, 4],
  [0x686, 0xfb7a, 4],
  [0x698, 0xfb8a, 2],
  [0x6a9, 0xfb8e, 4],
  [0x6af, 0xfb92, 4],
  [0x6cc, 0xfbfc, 4],
];

const TATWEEL = 0x640;
const LAM = 0x644;
/** Lam-alef ligatures (isolated, final) by the alef. */
const LAM_ALEF: Record<number, [number, number]> = {
  0x622: [0xfef5, 0xfef6],
  0x623: [0xfef7, 0xfef8],
  0x625: [0xfef9, 0xfefa],
  0x627: [0xfefb, 0xfefc],
};

/** Forms by letter: isolated, final, initial, medial (the last two only for letters that join on both sides). */
const FORMS = new Map<number, number[]>();
let next = 0xfe80;
for (const [letter, count] of BASIC) {
  FORMS.set(
    letter,
    Array.from({ length: count }, (_, i) => next + i),
  );
  next += count;
}
for (const [letter, first, count] of EXTENDED)
  FORMS.set(
    letter,
    Array.from({ length: count }, (_, i) => first + i),
  );

const isTransparent = (c: number) => (c >= 0x64b && c <= 0x65f) || c === 0x670 || (c >= 0x6d6 && c <= 0x6ed);
const joinsBoth = (c: number | undefined) => c === TATWEEL || (c !== undefined && FORMS.get(c)?.length === 4);
const joinsRight = (c: number | undefined) => c !== undefined && (c === TATWEEL || (FORMS.get(c)?.length ?? 0) >= 2);

export const ARABIC = /[\u0600-\u06ff]/;

/** One code point after shaping: what is drawn for it ('' when a ligature took it in) and, for a ligature, the text it stands for. */
export interface Shaped {
  drawn: string;
  meaning?: string;
}

/** Shapes the code points of a text (each a string); gives one entry per code point. */
export function shapeArabic(codePoints: readonly string[]): Shaped[] {
  const codes = codePoints.map((c) => c.codePointAt(0)!);
  const neighbour = (from: number, step: number): number | undefined => {
    for (let i = from + step; i >= 0 && i < codes.length; i += step) if (!isTransparent(codes[i]!)) return codes[i];
    return undefined;
  };
  const out: Shaped[] = codePoints.map((drawn) => ({ drawn }));
  for (let i = 0; i < codes.length; i++) {
    const code = codes[i]!;
    const forms = FORMS.get(code);
    if (!forms) continue;
    const joinsPrevious = forms.length >= 2 && joinsBoth(neighbour(i, -1));
    const ligature = code === LAM ? LAM_ALEF[codes[i + 1] ?? -1] : undefined;
    if (ligature) {
      out[i] = {
        drawn: String.fromCodePoint(ligature[joinsPrevious ? 1 : 0]),
        meaning: codePoints[i]! + codePoints[i + 1]!,
      };
      out[i + 1] = { drawn: '' };
      i++;
      continue;
    }
    const joinsNext = forms.length === 4 && joinsRight(neighbour(i, 1));
    const form = joinsPrevious ? (joinsNext ? 3 : 1) : joinsNext ? 2 : 0;
    out[i] = { drawn: String.fromCodePoint(forms[form]!), meaning: codePoints[i] };
  }
  return out;
}

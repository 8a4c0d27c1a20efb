// A quick reading of the plain paragraphs of a chapter's HTML when it is the
// simple markup the chapter editor writes: well-nested paragraphs, headings,
// lists and quotations with inline formatting, and the common entities.
// Anything else (comments, tables, scripts, unknown tags or entities, tags
// closed out of order) gives null, and the caller reads the HTML with the
// browser's parser instead. Where it answers, it gives exactly what that
// reading gives: the text is the same characters, split at the same places.

/** Elements that start and end a paragraph (a subset of those the full reading knows). */
const BLOCKS = new Set([
  'address',
  'article',
  'aside',
  'blockquote',
  'dd',
  'details',
  'div',
  'dl',
  'dt',
  'figcaption',
  'figure',
  'footer',
  'h1',
  'h2',
  'h3',
  'h4',
  'h5',
  'h6',
  'header',
  'li',
  'main',
  'nav',
  'ol',
  'p',
  'section',
  'summary',
  'ul',
]);

/** Inline elements whose text simply runs on. */
const INLINE = new Set([
  'a',
  'abbr',
  'b',
  'bdi',
  'bdo',
  'big',
  'cite',
  'code',
  'del',
  'dfn',
  'em',
  'font',
  'i',
  'ins',
  'kbd',
  'mark',
  'q',
  's',
  'samp',
  'small',
  'span',
  'strike',
  'strong',
  'sub',
  'sup',
  'time',
  'tt',
  'u',
  'var',
]);

const NAMED = new Map([
  ['amp', '&'],
  ['lt', '<'],
  ['gt', '>'],
  ['quot', '"'],
  ['apos', "'"],
  ['nbsp', '\u00a0'],
]);
const REFERENCE = /&(?:#([0-9]{1,7});|#[xX]([0-9a-fA-F]{1,6});|([a-zA-Z][a-zA-Z0-9]*);)/y;

/** Text with its character references decoded; null for a reference this reading does not know. */
function decodeText(text: string): string | null {
  let at = text.indexOf('&');
  if (at < 0) return text;
  let out = '';
  let from = 0;
  while (at >= 0) {
    const next = text.charCodeAt(at + 1);
    const alnum = (next >= 48 && next <= 57) || ((next | 32) >= 97 && (next | 32) <= 122);
    if (next === 35 /* # */ || alnum) {
      REFERENCE.lastIndex = at;
      const match = REFERENCE.exec(text);
      if (!match) return null;
      let decoded: string | undefined;
      if (match[3] !== undefined) {
        decoded = NAMED.get(match[3]);
      } else {
        const code = parseInt(match[1] ?? match[2]!, match[1] !== undefined ? 10 : 16);
        const remapped = code === 0 || (code >= 0x80 && code <= 0x9f) || (code >= 0xd800 && code <= 0xdfff);
        if (!remapped && code <= 0x10ffff) decoded = String.fromCodePoint(code);
      }
      if (decoded === undefined) return null;
      out += text.slice(from, at) + decoded;
      from = at + match[0].length;
    }
    at = text.indexOf('&', at + 1);
    if (at >= 0 && at < from) at = text.indexOf('&', from);
  }
  return out + text.slice(from);
}

const isSpace = (c: number) => c === 32 || c === 9 || c === 10 || c === 12;
const isLetter = (c: number) => (c | 32) >= 97 && (c | 32) <= 122;
const isNameChar = (c: number) => isLetter(c) || (c >= 48 && c <= 57);

/** The index just past the ">" that ends the tag whose attributes start at `at`; -1 when it never ends. */
function tagEnd(html: string, at: number): number {
  let i = at;
  const n = html.length;
  while (i < n) {
    const c = html.charCodeAt(i);
    if (c === 62 /* > */) return i + 1;
    if (isSpace(c) || c === 47 /* / */) {
      i += 1;
      continue;
    }
    // An attribute name, then perhaps "=" and a value. Names the parser reads in its own ways
    // (starting with "=", holding quotes or "<") are left to it.
    const nameStart = i;
    while (i < n) {
      const d = html.charCodeAt(i);
      if (isSpace(d) || d === 47 || d === 62 || (d === 61 /* = */ && i > nameStart)) break;
      if (d === 61 || d === 34 || d === 39 || d === 60) return -1;
      i += 1;
    }
    let k = i;
    while (k < n && isSpace(html.charCodeAt(k))) k += 1;
    if (html.charCodeAt(k) !== 61) continue;
    k += 1;
    while (k < n && isSpace(html.charCodeAt(k))) k += 1;
    const quote = html.charCodeAt(k);
    if (quote === 34 || quote === 39) {
      const close = html.indexOf(String.fromCharCode(quote), k + 1);
      if (close < 0) return -1;
      i = close + 1;
    } else {
      while (k < n && !isSpace(html.charCodeAt(k)) && html.charCodeAt(k) !== 62) k += 1;
      i = k;
    }
  }
  return -1;
}

const BREAK = 0;
const EDGE = 1;

/** The paragraphs of simple chapter HTML, or null when the HTML needs the full reading. */
export function simpleParagraphs(html: string): string[] | null {
  if (html.includes('\r') || html.includes('\0')) return null;
  const n = html.length;
  let i = 0;
  // Space before the first content is dropped by the parser.
  while (i < n && isSpace(html.charCodeAt(i))) i += 1;
  const pieces: (string | typeof BREAK | typeof EDGE)[] = [];
  const open: string[] = [];
  let hasBlocks = false;
  while (i < n) {
    const lt = html.indexOf('<', i);
    const textEnd = lt < 0 ? n : lt;
    if (textEnd > i) {
      const text = decodeText(html.slice(i, textEnd));
      if (text === null) return null;
      pieces.push(text);
    }
    if (lt < 0) break;
    let j = lt + 1;
    const closing = html.charCodeAt(j) === 47;
    if (closing) j += 1;
    if (!isLetter(html.charCodeAt(j))) {
      // A "<" that starts no tag is text; comments, declarations and "</" without a name are not simple.
      if (closing || html.charCodeAt(j) === 33 || html.charCodeAt(j) === 63) return null;
      pieces.push('<');
      i = lt + 1;
      continue;
    }
    const nameStart = j;
    while (j < n && isNameChar(html.charCodeAt(j))) j += 1;
    const after = html.charCodeAt(j);
    if (!(isSpace(after) || after === 47 || after === 62)) return null;
    const name = html.slice(nameStart, j).toLowerCase();
    const end = tagEnd(html, j);
    if (end < 0) return null;
    i = end;
    if (name === 'br') {
      if (closing) return null;
      pieces.push(BREAK);
    } else if (BLOCKS.has(name) || INLINE.has(name)) {
      const block = BLOCKS.has(name);
      if (closing) {
        if (open.pop() !== name) return null;
      } else {
        open.push(name);
        hasBlocks ||= block;
      }
      if (block) pieces.push(EDGE);
    } else {
      return null;
    }
  }

  const collected = paragraphCollector();
  for (const piece of pieces) {
    if (typeof piece === 'string') collected.add(piece);
    else if (piece === EDGE || !hasBlocks) collected.end();
    else collected.add('\n');
  }
  collected.end();
  return collected.paragraphs;
}

/** Text runs on into a paragraph until it ends; blank paragraphs are dropped, trailing breaks removed. */
export function paragraphCollector() {
  const paragraphs: string[] = [];
  let current = '';
  return {
    paragraphs,
    add: (text: string) => void (current += text),
    end: () => {
      const text = current.replace(/\n+$/, '');
      if (text.trim() !== '') paragraphs.push(text);
      current = '';
    },
  };
}

// A chapter's stored HTML as the body of an XHTML 1.1 page. The text, the
// elements and their look stay; what XHTML 1.1 does not have becomes its valid
// equivalent (underline and strike as styled spans, sections as divs), text
// standing directly in the body or in a quotation goes into a paragraph, and
// what cannot live inside the book is left out: scripts and their handlers,
// pictures and other embedded content, links that lead nowhere outside it.
//
// The HTML is parsed as an inert document: nothing in it loads or runs.

import { parseChapterHtml } from '../common/htmlToParagraphs';
import { xmlSafe } from '../common/xmlText';

/** How an element's children may be laid out. */
type Content = 'blocks' | 'flow' | 'inline' | 'items' | 'terms';

interface Kept {
  tag: string;
  block: boolean;
  content: Content;
  /** Attributes the element always gets. */
  fixed?: Record<string, string>;
}

const inline = (tag: string, fixed?: Record<string, string>): Kept => ({ tag, block: false, content: 'inline', fixed });
const block = (tag: string, content: Content, fixed?: Record<string, string>): Kept => ({
  tag,
  block: true,
  content,
  fixed,
});

const UNDERLINE = { style: 'text-decoration: underline;' };
const STRIKE = { style: 'text-decoration: line-through;' };

const ELEMENTS: Record<string, Kept> = {
  p: block('p', 'inline'),
  h1: block('h1', 'inline'),
  h2: block('h2', 'inline'),
  h3: block('h3', 'inline'),
  h4: block('h4', 'inline'),
  h5: block('h5', 'inline'),
  h6: block('h6', 'inline'),
  pre: block('pre', 'inline'),
  address: block('address', 'inline'),
  blockquote: block('blockquote', 'blocks'),
  div: block('div', 'flow'),
  center: block('div', 'flow', { class: 'center' }),
  hr: block('hr', 'inline'),
  ul: block('ul', 'items'),
  ol: block('ol', 'items'),
  li: block('li', 'flow'),
  dl: block('dl', 'terms'),
  dt: block('dt', 'inline'),
  dd: block('dd', 'flow'),
  figcaption: block('p', 'inline'),
  caption: block('p', 'inline'),
  summary: block('p', 'inline'),
  ...Object.fromEntries(
    [
      'section',
      'article',
      'header',
      'footer',
      'nav',
      'aside',
      'main',
      'figure',
      'details',
      'form',
      'fieldset',
      'table',
      'thead',
      'tbody',
      'tfoot',
      'tr',
      'td',
      'th',
    ].map((tag) => [tag, block('div', 'flow')]),
  ),
  ...Object.fromEntries(
    [
      'a',
      'abbr',
      'acronym',
      'b',
      'big',
      'cite',
      'code',
      'dfn',
      'em',
      'i',
      'kbd',
      'q',
      'samp',
      'small',
      'span',
      'strong',
      'sub',
      'sup',
      'tt',
      'var',
      'del',
      'ins',
    ].map((tag) => [tag, inline(tag)]),
  ),
  br: inline('br'),
  u: inline('span', UNDERLINE),
  s: inline('span', STRIKE),
  strike: inline('span', STRIKE),
  mark: inline('span'),
  font: inline('span'),
};

/** Elements left out with everything inside them. */
const DROPPED = new Set([
  'script',
  'style',
  'template',
  'noscript',
  'iframe',
  'object',
  'embed',
  'img',
  'picture',
  'video',
  'audio',
  'canvas',
  'svg',
  'math',
  'input',
  'button',
  'select',
  'textarea',
  'head',
  'link',
  'meta',
  'title',
  'base',
  'colgroup',
  'col',
  'map',
  'area',
  'source',
  'track',
]);

/** Inline elements a pre may not hold (their text stays). */
const NOT_IN_PRE = new Set(['big', 'small', 'sub', 'sup']);

const EMPTY = new Set(['br', 'hr']);
const ALIGN = /^\s*text-align\s*:\s*(left|right|center|justify)\s*;?\s*$/i;

function escapeText(text: string): string {
  return xmlSafe(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function escapeAttribute(value: string): string {
  return escapeText(value).replace(/"/g, '&quot;');
}

function safeHref(href: string | null): string | undefined {
  if (!href) return undefined;
  try {
    const url = new URL(href.trim());
    return ['http:', 'https:', 'mailto:'].includes(url.protocol) ? url.href : undefined;
  } catch {
    return undefined;
  }
}

function attributes(element: Element, kept: Kept): string {
  const out: Record<string, string> = {};
  const className = (element.getAttribute('class') ?? '').split(/\s+/).filter((name) => /^[A-Za-z_][\w-]*$/.test(name));
  if (kept.fixed?.class) className.push(kept.fixed.class);
  if (className.length) out.class = className.join(' ');
  const title = element.getAttribute('title');
  if (title) out.title = title;
  const dir = element.getAttribute('dir')?.toLowerCase();
  if (dir === 'ltr' || dir === 'rtl') out.dir = dir;
  const lang = element.getAttribute('lang');
  if (lang && /^[A-Za-z]{1,8}(-[A-Za-z0-9]{1,8})*$/.test(lang)) out['xml:lang'] = lang;
  const styles: string[] = [];
  for (const declaration of (element.getAttribute('style') ?? '').split(';')) {
    const align = ALIGN.exec(declaration);
    if (align) styles.push(`text-align: ${align[1]!.toLowerCase()};`);
  }
  if (kept.fixed?.style) styles.push(kept.fixed.style);
  if (styles.length) out.style = styles.join(' ');
  if (kept.tag === 'a') {
    const href = safeHref(element.getAttribute('href'));
    if (href) out.href = href;
  }
  return Object.entries(out)
    .map(([name, value]) => ` ${name}="${escapeAttribute(value)}"`)
    .join('');
}

interface Scope {
  inPre: boolean;
  inLink: boolean;
}

function describe(element: Element, scope: Scope): Kept | 'drop' | 'unwrap' {
  const tag = element.localName.toLowerCase();
  if (DROPPED.has(tag)) return 'drop';
  const kept = ELEMENTS[tag];
  if (!kept) return 'unwrap';
  if (scope.inPre && NOT_IN_PRE.has(kept.tag)) return 'unwrap';
  if (kept.tag === 'a' && (scope.inLink || !safeHref(element.getAttribute('href')))) return 'unwrap';
  return kept;
}

/** One node as inline markup; a block met here gives its inline content. */
function inlineNode(node: Node, scope: Scope): string {
  if (node.nodeType === Node.TEXT_NODE || node.nodeType === Node.CDATA_SECTION_NODE)
    return escapeText(node.nodeValue ?? '');
  if (node.nodeType !== Node.ELEMENT_NODE) return '';
  const element = node as Element;
  const kept = describe(element, scope);
  if (kept === 'drop') return '';
  if (kept === 'unwrap' || kept.block) return inlineMarkup(element, scope);
  if (EMPTY.has(kept.tag)) return `<${kept.tag}${attributes(element, kept)}/>`;
  const inner = inlineMarkup(element, { inPre: scope.inPre, inLink: scope.inLink || kept.tag === 'a' });
  return `<${kept.tag}${attributes(element, kept)}>${inner}</${kept.tag}>`;
}

/** The children of a node as inline markup; the content of blocks inside is separated by line breaks. */
function inlineMarkup(node: Node, scope: Scope): string {
  let out = '';
  let afterBlock = false;
  for (let child = node.firstChild; child; child = child.nextSibling) {
    const markup = inlineNode(child, scope);
    if (markup === '') continue;
    const isBlock = child.nodeType === Node.ELEMENT_NODE && isBlockElement(child as Element, scope);
    if ((isBlock || afterBlock) && out !== '') out += '<br/>';
    out += markup;
    afterBlock = isBlock;
  }
  return out;
}

function isBlockElement(element: Element, scope: Scope): boolean {
  const kept = describe(element, scope);
  return typeof kept === 'object' && kept.block;
}

const BLOCK_SELECTOR = Object.keys(ELEMENTS)
  .filter((tag) => ELEMENTS[tag]!.block)
  .join(',');

/** A block element as it may stand in a container of the given content. */
function placed(kept: Kept, content: Content): Kept {
  if (content !== 'items' && kept.tag === 'li') return block('div', 'flow');
  if (content !== 'terms' && kept.tag === 'dd') return block('div', 'flow');
  if (content !== 'terms' && kept.tag === 'dt') return block('p', 'inline');
  return kept;
}

/** The wrapper a container of the given content needs around a child that may not stand in it. */
function wrapperFor(kept: Kept | undefined, content: Content): string | undefined {
  if (content === 'blocks') return kept ? undefined : 'p';
  if (content === 'items') return kept?.tag === 'li' ? undefined : 'li';
  if (content === 'terms') return kept?.tag === 'dt' || kept?.tag === 'dd' ? undefined : 'dd';
  return undefined;
}

/** One element at block level, as lines indented by depth. */
function blockElement(element: Element, kept: Kept, depth: number): string[] {
  const indent = '  '.repeat(depth);
  const open = `<${kept.tag}${attributes(element, kept)}`;
  if (kept.tag === 'hr') return [`${indent}${open}/>`];
  if (kept.content === 'inline' || (kept.content === 'flow' && !element.querySelector(BLOCK_SELECTOR))) {
    const inner = inlineMarkup(element, { inPre: kept.tag === 'pre', inLink: false });
    return [`${indent}${open}>${inner}</${kept.tag}>`];
  }
  const lines = blockLines(element, kept.content, depth + 1);
  if (lines.length === 0)
    return kept.content === 'items' || kept.content === 'terms' ? [] : [`${indent}${open}></${kept.tag}>`];
  return [`${indent}${open}>`, ...lines, `${indent}</${kept.tag}>`];
}

/** The children of a container as lines of markup at the given depth. */
function blockLines(node: Node, content: Content, depth: number): string[] {
  const indent = '  '.repeat(depth);
  const lines: string[] = [];
  let run = '';
  const endRun = () => {
    if (run.trim() !== '' || run.includes('<br/>')) {
      const wrapper = wrapperFor(undefined, content);
      lines.push(wrapper ? `${indent}<${wrapper}>${run}</${wrapper}>` : `${indent}${run}`);
    }
    run = '';
  };
  const scope = { inPre: false, inLink: false };
  for (let child = node.firstChild; child; child = child.nextSibling) {
    if (child.nodeType === Node.ELEMENT_NODE) {
      const element = child as Element;
      const kept = describe(element, scope);
      if (kept === 'drop') continue;
      if (kept === 'unwrap' && element.querySelector(BLOCK_SELECTOR)) {
        endRun();
        lines.push(...blockLines(element, content, depth));
        continue;
      }
      if (kept !== 'unwrap' && kept.block) {
        endRun();
        const own = placed(kept, content);
        const wrapper = wrapperFor(own, content);
        if (!wrapper) {
          lines.push(...blockElement(element, own, depth));
        } else {
          const inner = blockElement(element, own, depth + 1);
          if (inner.length) lines.push(`${indent}<${wrapper}>`, ...inner, `${indent}</${wrapper}>`);
        }
        continue;
      }
    }
    run += inlineNode(child, scope);
  }
  endRun();
  return lines;
}

/** The chapter's HTML as XHTML body content, one block per line at the given depth. */
export function chapterBodyXhtml(html: string | null | undefined, depth = 0): string[] {
  if (!html) return [];
  return blockLines(parseChapterHtml(html), 'blocks', depth);
}

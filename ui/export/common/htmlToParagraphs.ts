// Plain paragraphs from a chapter's stored HTML, for the text, PDF and DOCX files.
//
// Every character of text lands once, in document order. Each block element
// starts a new paragraph (text between blocks becomes a paragraph of its own);
// a line break element is a line break ("\n") inside its paragraph. When the
// HTML holds no block at all, each line break ends a paragraph instead. Blank
// paragraphs are dropped; the kept ones are not trimmed.
//
// The HTML is parsed as an inert document: nothing in it loads or runs. The
// simple markup the editor writes is read without the parser, to the same result.

import { paragraphCollector, simpleParagraphs } from './simpleHtml';

const BLOCKS = new Set([
  'ADDRESS',
  'ARTICLE',
  'ASIDE',
  'BLOCKQUOTE',
  'CAPTION',
  'DD',
  'DETAILS',
  'DIV',
  'DL',
  'DT',
  'FIELDSET',
  'FIGCAPTION',
  'FIGURE',
  'FOOTER',
  'FORM',
  'H1',
  'H2',
  'H3',
  'H4',
  'H5',
  'H6',
  'HEADER',
  'HR',
  'LI',
  'MAIN',
  'NAV',
  'OL',
  'P',
  'PRE',
  'SECTION',
  'SUMMARY',
  'TABLE',
  'TBODY',
  'TD',
  'TFOOT',
  'TH',
  'THEAD',
  'TR',
  'UL',
]);

const SKIPPED = new Set(['SCRIPT', 'STYLE', 'TEMPLATE', 'NOSCRIPT']);

/** The chapter's HTML as an inert body element. */
export function parseChapterHtml(html: string): HTMLElement {
  return new DOMParser().parseFromString(html, 'text/html').body;
}

export function htmlToParagraphs(html: string | null | undefined): string[] {
  if (!html) return [];
  return simpleParagraphs(html) ?? parsedParagraphs(html);
}

/** The paragraphs as the browser's parser reads the HTML, whatever it holds. */
export function parsedParagraphs(html: string): string[] {
  const body = parseChapterHtml(html);
  const hasBlocks = body.querySelector([...BLOCKS].join(',')) !== null;
  const { paragraphs, add, end: flush } = paragraphCollector();

  const walk = (node: Node) => {
    for (let child = node.firstChild; child; child = child.nextSibling) {
      if (child.nodeType === Node.TEXT_NODE || child.nodeType === Node.CDATA_SECTION_NODE) {
        add(child.nodeValue ?? '');
      } else if (child.nodeType === Node.ELEMENT_NODE) {
        const tag = (child as Element).tagName.toUpperCase();
        if (SKIPPED.has(tag)) continue;
        if (tag === 'BR') {
          if (hasBlocks) add('\n');
          else flush();
        } else if (BLOCKS.has(tag)) {
          flush();
          walk(child);
          flush();
        } else {
          walk(child);
        }
      }
    }
  };

  walk(body);
  flush();
  return paragraphs;
}

// A correction from the assistant is outside input: before it is shown or
// reaches the editor it is cut down to the chapter document model. Kept:
// paragraphs, headings, bold, italic, underline, strike-through, code, block
// quotes, lists, rules, line breaks, links to web or e-mail addresses, and the
// text-align style on paragraphs and headings. Scripts, event attributes,
// other styles and every other element go; the text of an unknown element
// stays.

import DOMPurify from 'dompurify';
import { isAllowedHref } from '../../editor/links';

const ALLOWED_TAGS = [
  'p',
  'h1',
  'h2',
  'h3',
  'h4',
  'h5',
  'h6',
  'strong',
  'b',
  'em',
  'i',
  'u',
  's',
  'strike',
  'del',
  'code',
  'pre',
  'blockquote',
  'ul',
  'ol',
  'li',
  'hr',
  'br',
  'a',
];
const ALLOWED_ATTR = ['href', 'style'];
const ALIGNED = new Set(['P', 'H1', 'H2', 'H3', 'H4', 'H5', 'H6']);
const ALIGNMENTS = new Set(['left', 'center', 'right', 'justify']);
const LINK_TARGET = '_blank';
const LINK_REL = 'noopener noreferrer nofollow';

let purifier: ReturnType<typeof DOMPurify> | null = null;

/** The text-align of a style text, when it is one of the four alignments. */
function alignment(style: string): string | null {
  for (const declaration of style.split(';')) {
    const [name, value] = declaration.split(':').map((part) => part.trim().toLowerCase());
    if (name === 'text-align' && value && ALIGNMENTS.has(value)) return value;
  }
  return null;
}

function createPurifier(): ReturnType<typeof DOMPurify> {
  const instance = DOMPurify(window);
  instance.addHook('uponSanitizeAttribute', (node, data) => {
    if (data.attrName !== 'style') return;
    const align = ALIGNED.has(node.nodeName) ? alignment(data.attrValue) : null;
    if (align) data.attrValue = `text-align: ${align}`;
    else data.keepAttr = false;
  });
  return instance;
}

/** Replaces an element with its children. */
function unwrap(element: Element): void {
  element.replaceWith(...Array.from(element.childNodes));
}

/** The user-timing entry each run leaves (read by the benchmark). */
export const SANITIZE_MEASURE = 'qm:sanitize-correction';

export function sanitizeChapterHtml(html: string): string {
  const start = performance.now();
  try {
    return sanitize(html);
  } finally {
    performance.clearMeasures(SANITIZE_MEASURE);
    performance.measure(SANITIZE_MEASURE, { start });
  }
}

function sanitize(html: string): string {
  purifier ??= createPurifier();
  const fragment = purifier.sanitize(html, {
    ALLOWED_TAGS,
    ALLOWED_ATTR,
    ALLOW_DATA_ATTR: false,
    ALLOW_ARIA_ATTR: false,
    KEEP_CONTENT: true,
    RETURN_DOM_FRAGMENT: true,
  });
  if (!fragment) return '';
  for (const link of Array.from(fragment.querySelectorAll('a'))) {
    if (!isAllowedHref(link.getAttribute('href'))) {
      unwrap(link);
      continue;
    }
    link.setAttribute('target', LINK_TARGET);
    link.setAttribute('rel', LINK_REL);
  }
  const holder = document.createElement('div');
  holder.append(fragment);
  return holder.innerHTML;
}

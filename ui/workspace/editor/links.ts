// Links of a chapter: web (http, https) and e-mail (mailto) addresses only,
// always opened in a new view. Anchors with any other address lose their link
// (the text stays) when HTML enters the editor: stored content, a restored
// version, pasted text.

import Link from '@tiptap/extension-link';

const SCHEME = /^([a-z][a-z0-9+.-]*):/i;
const ALLOWED_SCHEMES = new Set(['http', 'https', 'mailto']);
const TARGET = '_blank';
const REL = 'noopener noreferrer nofollow';

/** Drops the white space and control characters browsers ignore inside an address. */
function compact(address: string): string {
  // eslint-disable-next-line no-control-regex
  return address.replace(/[\s\u0000-\u001f\u007f]+/g, '');
}

function schemeOf(address: string): string | undefined {
  return SCHEME.exec(address)?.[1]?.toLowerCase();
}

/** True for an address with an explicit http, https or mailto scheme. */
export function isAllowedHref(href: string | null | undefined): boolean {
  if (!href) return false;
  const scheme = schemeOf(compact(href));
  return scheme !== undefined && ALLOWED_SCHEMES.has(scheme);
}

/**
 * Whether text found while typing or pasting becomes a link. A bare
 * "www.example.com" or "ana@example.com" does (the link gets http: or mailto:);
 * an explicit scheme must be an allowed one; a bare IPv4 address or a name
 * without a dot does not.
 */
export function shouldAutoLink(text: string): boolean {
  const value = compact(text);
  const scheme = schemeOf(value);
  if (scheme !== undefined) return ALLOWED_SCHEMES.has(scheme);
  const host = (value.includes('@') ? (value.split('@').pop() ?? '') : value).split(/[/?#:]/)[0] ?? '';
  if (/^\d{1,3}(\.\d{1,3}){3}$/.test(host)) return false;
  return host.includes('.');
}

const fixed = (value: string) => ({ default: value, parseHTML: () => value });

/** The link mark of the chapter document. */
export const ChapterLink = Link.extend({
  parseHTML() {
    return [
      {
        tag: 'a[href]',
        getAttrs: (dom) => (isAllowedHref((dom as HTMLElement).getAttribute('href')) ? null : false),
      },
    ];
  },
  addAttributes() {
    return {
      href: { default: null, parseHTML: (element) => element.getAttribute('href') },
      target: fixed(TARGET),
      rel: fixed(REL),
      title: { default: null },
    };
  },
}).configure({
  // The typing and paste rules check the text as found (no scheme yet); what
  // is stored always carries an allowed scheme.
  isAllowedUri: (url) => isAllowedHref(url) || (schemeOf(compact(url)) === undefined && shouldAutoLink(url)),
  shouldAutoLink,
  HTMLAttributes: { target: TARGET, rel: REL, class: null },
});

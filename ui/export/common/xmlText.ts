// Text that can stand in an XML file: characters XML 1.0 forbids (control
// characters other than tab, line feed and carriage return, unpaired
// surrogates, U+FFFE and U+FFFF) are dropped; a reader refuses files holding them.

/** Any character that may have to go: forbidden ones, and surrogates, which go when unpaired. */
// eslint-disable-next-line no-control-regex -- these control characters are what XML forbids
const SUSPECT = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uD800-\uDFFF\uFFFE\uFFFF]/;

const isHigh = (code: number) => code >= 0xd800 && code <= 0xdbff;
const isLow = (code: number) => code >= 0xdc00 && code <= 0xdfff;

function forbidden(text: string, i: number): boolean {
  const code = text.charCodeAt(i);
  if (code < 0x20) return code !== 0x09 && code !== 0x0a && code !== 0x0d;
  if (code === 0xfffe || code === 0xffff) return true;
  if (isHigh(code)) return !isLow(text.charCodeAt(i + 1));
  if (isLow(code)) return !isHigh(text.charCodeAt(i - 1));
  return false;
}

// Most texts hold none of them and come back as they are after one quick test; a regular
// expression that looks around each surrogate takes seconds over a long novel in some engines.
export function xmlSafe(text: string): string {
  if (!SUSPECT.test(text)) return text;
  let out = '';
  let from = 0;
  for (let i = 0; i < text.length; i++) {
    if (!forbidden(text, i)) continue;
    out += text.slice(from, i);
    from = i + 1;
  }
  return out + text.slice(from);
}

/** Character data with the five XML special characters written as entity references. */
export function escapeXml(text: string): string {
  return xmlSafe(text)
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;')
    .replace(/'/g, '&apos;');
}

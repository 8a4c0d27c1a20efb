// Text that can stand in an XML file: characters XML 1.0 forbids (control
// characters other than tab, line feed and carriage return, unpaired
// surrogates, U+FFFE and U+FFFF) are dropped; a reader refuses files holding them.

const FORBIDDEN =
  // eslint-disable-next-line no-control-regex -- these control characters are what XML forbids
  /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]|[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

export function xmlSafe(text: string): string {
  return text.replace(FORBIDDEN, '');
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

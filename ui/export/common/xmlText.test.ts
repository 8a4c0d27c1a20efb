import { describe, expect, it } from 'vitest';
import { escapeXml, xmlSafe } from './xmlText';

describe('xmlSafe', () => {
  it.each([
    ['plain text', 'Ilvana repasó el mapa', 'Ilvana repasó el mapa'],
    ['tab, line feed and carriage return stay', 'a\tb\nc\rd', 'a\tb\nc\rd'],
    ['other controls go', 'Control\u0007 y\u0000 com\u001fpartido\u000b\u000c', 'Control y compartido'],
    ['paired surrogates (emoji, old scripts) stay', '😀 𐤀 👩🏽‍🚀', '😀 𐤀 👩🏽‍🚀'],
    ['an unpaired high surrogate goes', 'a\ud83db', 'ab'],
    ['an unpaired low surrogate goes', 'a\ude00b', 'ab'],
    ['high surrogate at the end goes', 'fin\ud83d', 'fin'],
    ['low surrogate at the start goes', '\ude00inicio', 'inicio'],
    ['two highs then a low keep the pair', '\ud83d\ud83d\ude00', '😀'],
    ['U+FFFE and U+FFFF go, U+FFFD stays', 'a\ufffeb\uffffc\ufffd', 'abc\ufffd'],
    ['C1 controls are allowed by XML', 'a\u0085b', 'a\u0085b'],
    ['empty', '', ''],
  ])('%s', (_, text, expected) => {
    expect(xmlSafe(text)).toBe(expected);
  });

  it('escapes the five special characters after dropping forbidden ones', () => {
    expect(escapeXml(`<a href="x">Tom & 'Jerry'\u0001</a>`)).toBe(
      '&lt;a href=&quot;x&quot;&gt;Tom &amp; &apos;Jerry&apos;&lt;/a&gt;',
    );
  });
});

import { describe, expect, it } from 'vitest';
import { AI_PROMPTS } from '../../../assistant';
import type { Character } from '../../../data/types';
import { stripReplyFence } from './fences';
import { hasEnoughText, plainText, SUMMARY_MIN_CHARS, TOOL_MIN_CHARS } from './plainText';
import { sanitizeChapterHtml } from './sanitize';
import { presentCharacters, toolPrompt } from './tools';

const character = (id: number, name: string, biography: string | null, metadata: unknown): Character =>
  ({ id, novel_id: 1, name, biography, metadata, role: null, description: null, image: null }) as Character;

describe('plain text of a chapter', () => {
  const chars = (n: number) => `<p>${'a'.repeat(n)}</p>`;
  it.each([
    ['only empty paragraphs', '<p></p><p>  </p><p><br></p>', false, false],
    ['nothing', '', false, false],
    ['49 characters', chars(49), false, true],
    ['50 characters', chars(50), true, true],
    ['9 characters', chars(9), false, false],
    ['10 characters across tags', '<p><strong>abcde</strong></p><p>fghij</p>', false, true],
  ])('%s: summary %s, tools %s', (_name, html, summary, tools) => {
    expect(hasEnoughText(html, SUMMARY_MIN_CHARS)).toBe(summary);
    expect(hasEnoughText(html, TOOL_MIN_CHARS)).toBe(tools);
  });

  it('removes a tag cut off at the end and trims', () => {
    expect(plainText('  <p>Hola</p> <em')).toBe('Hola');
  });
});

describe('tool prompts', () => {
  const ana = character(1, 'Ana', 'Piloto.', { vitals: { nicknames: 'Halcón', rank: 'Capitana' } });
  const bruno = character(2, 'Bruno', null, '{"vitals":{"nicknames":"","rank":""},"notas":"x"}');
  const cast = [ana, bruno, character(3, 'Ciro', 'Nadie.', {})];
  const context = (present: Character[], objective = '') => ({ present, objective, lexiconWords: [] });

  it('lore with no, one and two present characters', () => {
    const heading = `${AI_PROMPTS.LORE_CHECK}\n\nINFORMACIÓN DE CONTEXTO (LORE):\n`;
    expect(toolPrompt('lore', context([]))).toBe(heading);
    const anaBlock = [
      'PERSONAJE: Ana (Apodos: Halcón) [RANGO: Capitana]',
      'BIO: Piloto.',
      'NOTAS: {"vitals":{"nicknames":"Halcón","rank":"Capitana"}}',
    ].join('\n');
    expect(toolPrompt('lore', context([ana]))).toBe(heading + anaBlock);
    const brunoBlock = 'PERSONAJE: Bruno\nBIO: \nNOTAS: {"vitals":{"nicknames":"","rank":""},"notas":"x"}';
    expect(toolPrompt('lore', context([ana, bruno]))).toBe(`${heading}${anaBlock}\n\n---\n\n${brunoBlock}`);
  });

  it('next with and without an objective', () => {
    expect(toolPrompt('next', context([ana, bruno], 'Escapar del puerto'))).toBe(
      `${AI_PROMPTS.WHAT_NEXT}\n\nOBJETIVO DE LA ESCENA: Escapar del puerto\nPERSONAJES EN ESCENA: Capitana Ana (Halcón), Bruno`,
    );
    expect(toolPrompt('next', context([]))).toBe(
      `${AI_PROMPTS.WHAT_NEXT}\n\nOBJETIVO DE LA ESCENA: Sin objetivo definido\nPERSONAJES EN ESCENA: `,
    );
  });

  it('spellcheck lists the lexicon words; the other tools send their text alone', () => {
    expect(toolPrompt('spellcheck', { present: [], objective: '', lexiconWords: ['Éowyn', 'Númenór'] })).toBe(
      `${AI_PROMPTS.FULL_SPELLCHECK}\n\nPALABRAS DEL LEXICÓN (IGNORAR COMO ERRORES): Éowyn, Númenór`,
    );
    expect(toolPrompt('twist', context([ana]))).toBe(AI_PROMPTS.PLOT_TWIST);
  });

  it('present characters follow the cast order and skip unknown ids', () => {
    expect(presentCharacters(cast, [3, 99, 1]).map((c) => c.name)).toEqual(['Ana', 'Ciro']);
  });
});

describe('reply fences', () => {
  it.each([
    ['an html fence', '```html\n<p>Hola</p>\n```', '<p>Hola</p>'],
    ['a bare fence', '```\nTexto\nen dos líneas\n```', 'Texto\nen dos líneas'],
    ['a fence without line breaks', '```html<p>a</p>```', '<p>a</p>'],
    ['no fence', 'Texto con ``` en medio', 'Texto con ``` en medio'],
    ['a closing fence only', '<p>a</p>\n```', '<p>a</p>\n```'],
    ['inner blank lines kept', '```html\n\n<p>a</p>\n\n```', '\n<p>a</p>\n'],
  ])('%s', (_name, reply, expected) => {
    expect(stripReplyFence(reply)).toBe(expected);
  });
});

describe('correction sanitiser', () => {
  it.each([
    ['a script', '<p>Hola</p><script>alert(1)</script>', '<p>Hola</p>'],
    ['an onerror attribute', '<p>Hola<img src="x" onerror="alert(1)"></p>', '<p>Hola</p>'],
    ['an event on a kept element', '<p onclick="alert(1)">Hola</p>', '<p>Hola</p>'],
    [
      'text-align kept on a paragraph',
      '<p style="color: red; text-align: center">Hola</p>',
      '<p style="text-align: center">Hola</p>',
    ],
    ['another style', '<h2 style="color: red">Título</h2>', '<h2>Título</h2>'],
    ['an alignment on a span', '<p><span style="text-align: right">Hola</span></p>', '<p>Hola</p>'],
    ['an iframe', '<p>a</p><iframe src="https://example.com"></iframe>', '<p>a</p>'],
    ['a javascript: link', '<p><a href="javascript:alert(1)">clic</a></p>', '<p>clic</p>'],
    ['a data: link', '<p><a href="data:text/html,x">clic</a></p>', '<p>clic</p>'],
    [
      'a web link',
      '<p><a href="https://example.com" onclick="x()">sitio</a></p>',
      '<p><a href="https://example.com" target="_blank" rel="noopener noreferrer nofollow">sitio</a></p>',
    ],
    [
      'an unknown element',
      '<p>Un <custom-tag>texto</custom-tag> <font color="red">rojo</font></p>',
      '<p>Un texto rojo</p>',
    ],
    [
      'the document model itself',
      '<h1>T</h1><p><strong>a</strong> <em>b</em> <u>c</u> <s>d</s> <code>e</code><br>f</p><blockquote><p>g</p></blockquote><ul><li><p>h</p></li></ul><hr>',
      '<h1>T</h1><p><strong>a</strong> <em>b</em> <u>c</u> <s>d</s> <code>e</code><br>f</p><blockquote><p>g</p></blockquote><ul><li><p>h</p></li></ul><hr>',
    ],
  ])('%s', (_name, html, expected) => {
    expect(sanitizeChapterHtml(html)).toBe(expected);
  });
});

import { describe, expect, it } from 'vitest';
import { parseAnalysisReply, readAnalysisReply, stripCodeFences } from './reply';

const OBJECT = '{"complexity": 7, "feedback": "Sólido", "risks": [], "suggestions": ["a", "b", "c"]}';
const PARSED = { complexity: 7, feedback: 'Sólido', suggestions: ['a', 'b', 'c'] };
const FENCE = '```';

describe('parseAnalysisReply', () => {
  it.each([
    ['fenced and marked json', `${FENCE}json\n${OBJECT}\n${FENCE}`, PARSED],
    ['fenced without a language word', `${FENCE}\n${OBJECT}\n${FENCE}`, PARSED],
    ['unfenced, with blanks around', `  \n${OBJECT}\n\t`, PARSED],
    [
      'backticks inside a string value are removed too',
      `${FENCE}json\n{"feedback": "usa ${FENCE}código${FENCE} aquí"}\n${FENCE}`,
      { feedback: 'usa código aquí' },
    ],
  ])('parses a reply %s', (_name, reply, expected) => {
    expect(parseAnalysisReply(reply)).toEqual(expected);
  });

  it.each([
    [
      'whose opening fence reads JSON in capitals (the word stays)',
      `${FENCE}JSON\n${OBJECT}\n${FENCE}`,
      `JSON\n${OBJECT}`,
    ],
    [
      'that starts with a line break before its fence (json stays)',
      `\n${FENCE}json\n${OBJECT}\n${FENCE}`,
      `json\n${OBJECT}`,
    ],
    ['with a sentence before the object', `Aquí tienes:\n${OBJECT}`, `Aquí tienes:\n${OBJECT}`],
  ])('does not parse a reply %s', (_name, reply, cleaned) => {
    expect(stripCodeFences(reply)).toBe(cleaned);
    expect(() => parseAnalysisReply(reply)).toThrow(SyntaxError);
  });

  it('gives nothing for an empty reply, so the caller changes nothing', () => {
    expect(parseAnalysisReply('')).toBeNull();
  });

  it('refuses JSON that is not one object with something to show', () => {
    for (const reply of [
      'null',
      '[1, 2]',
      '7',
      '"texto"',
      '{}',
      '{"otra": "cosa"}',
      '{"risks": null, "feedback": {}}',
    ]) {
      expect(() => parseAnalysisReply(reply), reply).toThrow('La respuesta del análisis no se puede leer.');
    }
  });
});

describe('readAnalysisReply', () => {
  const long = 'palabra '.repeat(5000).trim();
  it.each([
    ['texts and lists of texts as they are', PARSED, PARSED],
    [
      'list items that are objects, by their text values joined',
      { risks: [{ riesgo: 'r', detalle: 'd' }], suggestions: [{ titulo: 'Un secreto', prioridad: 2, urgente: true }] },
      { risks: ['r — d'], suggestions: ['Un secreto — 2 — sí'] },
    ],
    [
      'nested lists opened into one list',
      { suggestions: [['a', ['b']], 'c', [[{ texto: 'd' }]]] },
      { suggestions: ['a', 'b', 'c', 'd'] },
    ],
    [
      'numbers and booleans as text',
      { analysis: 42, feedback: false, risks: [1, true] },
      { analysis: '42', feedback: 'no', risks: ['1', 'sí'] },
    ],
    [
      'null, empty and missing members left out',
      { complexity: null, analysis: null, feedback: '  ', risks: [null, {}, [], ''], suggestions: ['ok'] },
      { suggestions: ['ok'] },
    ],
    [
      'a single text where a list was asked for, as a list of one',
      { risks: 'un riesgo', suggestions: { a: 'uno', b: 'dos' } },
      { risks: ['un riesgo'], suggestions: ['uno — dos'] },
    ],
    [
      'a main text given as an object or a list',
      { analysis: { arquetipo: 'El Mentor', nota: 'cansado' }, feedback: ['Sólido', 'breve'] },
      { analysis: 'El Mentor — cansado', feedback: 'Sólido — breve' },
    ],
    ['complexity written as text', { complexity: ' 7 ', feedback: 'x' }, { complexity: 7, feedback: 'x' }],
    ['complexity that is no number left out', { complexity: 'alta', feedback: 'x' }, { feedback: 'x' }],
    ['very long texts whole', { feedback: long, suggestions: [long] }, { feedback: long, suggestions: [long] }],
  ])('reads %s', (_name, parsed, expected) => {
    expect(readAnalysisReply(parsed)).toEqual(expected);
  });

  it('leaves out what lies deeper than a few levels', () => {
    let deep: unknown = 'al fondo';
    for (let i = 0; i < 50; i++) deep = [deep];
    expect(readAnalysisReply({ suggestions: [deep, 'arriba'] })).toEqual({ suggestions: ['arriba'] });
  });
});

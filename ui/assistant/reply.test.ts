import { describe, expect, it } from 'vitest';
import { parseAnalysisReply, stripCodeFences } from './reply';

const OBJECT = '{"complexity": 7, "feedback": "Sólido", "risks": [], "suggestions": ["a", "b", "c"]}';
const PARSED = { complexity: 7, feedback: 'Sólido', risks: [], suggestions: ['a', 'b', 'c'] };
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

  it('refuses JSON that is not one object', () => {
    for (const reply of ['null', '[1, 2]', '7', '"texto"']) {
      expect(() => parseAnalysisReply(reply)).toThrow('La respuesta del análisis no es un objeto JSON.');
    }
  });
});

import { describe, expect, it } from 'vitest';
import { AI_PROMPTS } from './prompts';

describe('AI_PROMPTS', () => {
  it('holds the 18 entries in catalogue order', () => {
    expect(Object.keys(AI_PROMPTS)).toEqual([
      'STYLE_AND_VOICE',
      'REPETITIONS',
      'SENTENCE_STRUCTURE',
      'ADVERBS_AND_WEAK_VERBS',
      'CHAPTER_SUMMARY',
      'LORE_CHECK',
      'WHAT_NEXT',
      'PACING_ANALYSIS',
      'CHARACTER_ANALYSIS',
      'MAGIC_ANALYSIS',
      'FACTION_ANALYSIS',
      'LOCATION_ANALYSIS',
      'ITEM_ANALYSIS',
      'CULTURE_ANALYSIS',
      'PLOT_TWIST',
      'SCENE_STAGING',
      'FULL_SPELLCHECK',
      'SPELLCHECK_SUGGESTIONS',
    ]);
    expect(Object.isFrozen(AI_PROMPTS)).toBe(true);
  });

  it('joins lines by single line breaks, keeps blanks at line ends and ends without a break', () => {
    for (const text of Object.values(AI_PROMPTS)) {
      expect(text.endsWith('\n')).toBe(false);
      expect(text).not.toContain('\r');
    }
    expect(AI_PROMPTS.STYLE_AND_VOICE.split('\n')).toEqual([
      'Eres un editor literario experto. Analiza el siguiente fragmento de novela centrándote en la VOZ NARRATIVA y el ESTILO. ',
      'Identifica incoherencias de tono, mezclas de tiempos verbales no intencionales, o cambios bruscos de registro. ',
      'Devuelve un informe estructurado con: ',
      '1. Resumen de la voz narrativa detectada.',
      '2. Problemas específicos encontrados.',
      '3. Sugerencias de mejora.',
    ]);
    expect(AI_PROMPTS.PACING_ANALYSIS.split('\n')[1]).toBe(
      'Determina si el ritmo es "Rápido/Acción", "Lento/Descriptivo" o "Equilibrado". ',
    );
    // The one entry with an empty line: the instructions, then the JSON format block.
    expect(AI_PROMPTS.CHARACTER_ANALYSIS).toContain('para darle más dimensiones o realismo.\n\nResponde ÚNICAMENTE');
    expect(AI_PROMPTS.CHARACTER_ANALYSIS.split('\n')).toHaveLength(13);
    expect(
      AI_PROMPTS.CHARACTER_ANALYSIS.endsWith('"suggestions": ["sugerencia 1", "sugerencia 2", "sugerencia 3"]\n}'),
    ).toBe(true);
  });

  it('asks the analysis entries for the JSON object their callers parse', () => {
    for (const key of [
      'MAGIC_ANALYSIS',
      'FACTION_ANALYSIS',
      'LOCATION_ANALYSIS',
      'ITEM_ANALYSIS',
      'CULTURE_ANALYSIS',
    ] as const) {
      expect(AI_PROMPTS[key].split('\n').at(-1)).toBe(
        'Responde en formato JSON: {"complexity": 1-10, "feedback": "...", "risks": [], "suggestions": []}',
      );
    }
    expect(AI_PROMPTS.MAGIC_ANALYSIS.split('\n')[0]).toMatch(
      /"Hard" y "Soft".*\. Analiza este sistema de magia o tecnología\.$/,
    );
  });
});

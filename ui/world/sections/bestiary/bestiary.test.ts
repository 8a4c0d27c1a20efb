import { describe, expect, it } from 'vitest';
import { mergeTopLevel } from '../../pattern';
import {
  behaviourOn,
  bestiaryCardFacts,
  bestiaryDefaults,
  bestiaryPrompt,
  cardDanger,
  dangerWordOfScore,
  threatLook,
  toggleBehaviour,
} from './bestiary';

describe('the danger a bestiary card shows', () => {
  it.each([
    ['Letal', 10, 'red', true],
    ['Extremo', 9, 'red', true],
    ['Alto', 7, 'yellow', false],
    ['Medio', 4, 'yellow', false],
    ['Bajo', 2, 'emerald', false],
    ['Inofensivo', 2, 'emerald', false],
  ])('a stored "%s" gives %i segments in %s (skull %s), whatever the threat score', (word, level, tone, deadly) => {
    expect(cardDanger({ danger_level: word, threat_score: 99 })).toEqual({ word, level, tone, deadly });
  });

  it.each([
    [1, 'Bajo'],
    [29, 'Bajo'],
    [30, 'Medio'],
    [44, 'Medio'],
    [45, 'Alto'],
    [59, 'Alto'],
    [60, 'Extremo'],
    [84, 'Extremo'],
    [85, 'Letal'],
    [100, 'Letal'],
  ])('without a stored word, threat score %i reads "%s"', (score, word) => {
    expect(dangerWordOfScore(score)).toBe(word);
    expect(cardDanger({ threat_score: score }).word).toBe(word);
    expect(cardDanger({ danger_level: '', threat_score: score }).word).toBe(word);
  });

  it('a new entry saved untouched reads "Bajo", "Hábitat Desconocido" and "Desconocida"; notes fill the habitat line', () => {
    const metadata = JSON.stringify(bestiaryDefaults());
    const untouched = bestiaryCardFacts({ description: '', habitat: '', species_type: 'Criatura', metadata });
    expect(untouched.danger).toEqual({ word: 'Bajo', level: 2, tone: 'emerald', deadly: false });
    expect(untouched.habitat).toBe('Hábitat Desconocido');
    expect(untouched.lifespan).toBe('Desconocida');
    const described = JSON.stringify({ ecology: { habitat_notes: 'Cuevas heladas' }, abilities: { threat_score: 90 } });
    const facts = bestiaryCardFacts({ description: '', habitat: null, species_type: null, metadata: described });
    expect(facts.habitat).toBe('Cuevas heladas');
    expect(facts.danger.word).toBe('Letal');
    expect(
      bestiaryCardFacts({ description: '', habitat: 'Pantanos', species_type: null, metadata: described }).habitat,
    ).toBe('Pantanos');
    expect(bestiaryCardFacts({ description: '', habitat: '', species_type: null, metadata: '{no' }).danger.word).toBe(
      'Bajo',
    );
  });

  it.each([
    ['Planta / Flora', true],
    ['Flora abisal', true],
    ['hongo tipo planta', false],
    ['Criatura', false],
    [null, false],
  ])('type %s shows the leaf icon: %s', (type, plant) => {
    expect(bestiaryCardFacts({ description: '', habitat: '', species_type: type, metadata: '{}' }).plant).toBe(plant);
  });
});

describe('the threat block', () => {
  it.each([
    [1, '#10b981', '#34d399', undefined, false],
    [29, '#10b981', '#34d399', undefined, false],
    [30, '#f59e0b', '#fbbf24', undefined, false],
    [80, '#ef4444', '#f87171', undefined, false],
    [81, '#ef4444', '#f87171', undefined, true],
    [84, '#ef4444', '#f87171', undefined, true],
    [85, '#ff0000', '#ff0000', undefined, true],
    [86, '#ff0000', '#ff0000', '0 0 10px red', true],
  ])('score %i: tint %s, number %s, glow %s, skull pulsing %s', (score, tint, text, glow, pulsing) => {
    expect(threatLook(score)).toEqual({ tint, text, glow, pulsing });
  });
});

describe('the behaviour chips', () => {
  it('read a stored text as one chip and turn it into a list on a click', () => {
    expect(behaviourOn('Hostil', 'Hostil')).toBe(true);
    expect(behaviourOn('Hostil', 'Salvaje')).toBe(false);
    expect(toggleBehaviour('Hostil', 'Salvaje')).toEqual(['Hostil', 'Salvaje']);
    expect(toggleBehaviour(['Hostil', 'Salvaje'], 'Hostil')).toEqual(['Salvaje']);
    expect(toggleBehaviour(undefined, 'Doméstico')).toEqual(['Doméstico']);
  });
});

describe('opening an entry', () => {
  it('takes stored groups whole and never adds a danger word of its own', () => {
    const merged = mergeTopLevel(bestiaryDefaults(), { ecology: { diet: 'Hierba' }, other: 1 });
    expect(merged.ecology).toEqual({ diet: 'Hierba' });
    expect(merged.abilities).toEqual({ powers: '', weaknesses: '', threat_score: 1 });
    expect('other' in merged).toBe(false);
  });
});

describe('the bestiary prompt', () => {
  it('is worded character for character with the record indented by two', () => {
    const record = {
      name: 'Lobo de ceniza',
      type: 'Fiera / Animal',
      description: 'Gris',
      biology: { size: '2 m' },
      ecology: { locations: [] },
      abilities: { threat_score: 40 },
    };
    const pad = ' '.repeat(12);
    const expected =
      'Eres un xenobiólogo y experto en diseño de criaturas fantásticas. Analiza esta especie:\n' +
      `${pad}\n` +
      `${pad}DATOS DE LA CRIATURA:\n` +
      `${pad}{\n` +
      '  "name": "Lobo de ceniza",\n' +
      '  "type": "Fiera / Animal",\n' +
      '  "description": "Gris",\n' +
      '  "biology": {\n' +
      '    "size": "2 m"\n' +
      '  },\n' +
      '  "ecology": {\n' +
      '    "locations": []\n' +
      '  },\n' +
      '  "abilities": {\n' +
      '    "threat_score": 40\n' +
      '  }\n' +
      '}\n' +
      `${pad}\n` +
      `${pad}Tus tareas:\n` +
      `${pad}1. Evaluar la coherencia biológica/ecológica (dentro de un contexto fantástico).\n` +
      `${pad}2. Identificar riesgos de diseño (ej. demasiado poderoso, sin debilidades, etc.).\n` +
      `${pad}3. Sugerir 3 adaptaciones evolutivas o comportamientos interesantes.\n` +
      `${pad}\n` +
      `${pad}Responde ÚNICAMENTE en este formato JSON:\n` +
      `${pad}{\n` +
      `${pad}  "feedback": "Resumen general de tu impresión...",\n` +
      `${pad}  "risks": ["Riesgo 1", "Riesgo 2"],\n` +
      `${pad}  "suggestions": ["Sugerencia 1", "Sugerencia 2"]\n` +
      `${pad}}`;
    expect(bestiaryPrompt(record)).toBe(expected);
  });
});

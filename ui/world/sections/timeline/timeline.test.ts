import { describe, expect, it } from 'vitest';
import type { Character, TimelineEvent } from '../../../data/types';
import { eventAnalysisPrompt } from './eventAnalysis';
import { arrangeEvents, bannerLines, checkTimeline, readSortDate, toggleLane } from './timeline';

let nextId = 1;
const event = (title: string, type: string, sortDate: number | undefined, participants: number[] = []) =>
  ({
    id: nextId++,
    title,
    type,
    metadata: JSON.stringify(sortDate === undefined ? { participants } : { participants, sort_date: sortDate }),
  }) as TimelineEvent;
const ilse = [{ id: 7, name: 'Ilse' }] as Character[];
const messages = (events: TimelineEvent[], characters = ilse) =>
  checkTimeline(events, characters).map(({ type, message }) => `${type}: ${message}`);

describe('checkTimeline', () => {
  it.each([
    [
      'a life from 10 to 80 with events at 5, 80 and 81',
      [
        event('Nace', 'Nacimiento', 10, [7]),
        event('Muere', 'Fallecimiento', 80, [7]),
        event('Antes', 'Batalla', 5, [7]),
        event('El mismo año', 'Batalla', 80, [7]),
        event('Después', 'Batalla', 81, [7]),
      ],
      [
        'warning: Ilse aparece en "Antes" antes de nacer.',
        'warning: Ilse aparece en "Después" después de su fallecimiento.',
      ],
    ],
    [
      'two births: one error, the later birth is compared',
      [event('Nace', 'Nacimiento', 10, [7]), event('Renace', 'Nacimiento', 50, [7]), event('Viaje', 'Otro', 20, [7])],
      ['error: Múltiples nacimientos detectados para Ilse.', 'warning: Ilse aparece en "Viaje" antes de nacer.'],
    ],
    [
      'a death before the birth, with its two warnings in load order',
      [event('Muere', 'Fallecimiento', 10, [7]), event('Nace', 'Nacimiento', 20, [7])],
      [
        'error: Anacronismo crítico: Ilse fallece antes de nacer.',
        'warning: Ilse aparece en "Muere" antes de nacer.',
        'warning: Ilse aparece en "Nace" después de su fallecimiento.',
      ],
    ],
    [
      'an unknown participant is named "Personaje"',
      [event('Nace', 'Nacimiento', 10, [99]), event('Antes', 'Otro', 1, [99])],
      ['warning: Personaje aparece en "Antes" antes de nacer.'],
    ],
    [
      'an undated event counts as 0, before a birth at 100',
      [event('Nace', 'Nacimiento', 100, [7]), event('Sin fecha', 'Otro', undefined, [7])],
      ['warning: Ilse aparece en "Sin fecha" antes de nacer.'],
    ],
  ])('%s', (_case, events, expected) => {
    expect(messages(events)).toEqual(expected);
  });

  it('keeps the participant id on every issue', () => {
    expect(
      checkTimeline([event('a', 'Nacimiento', 1, [3]), event('b', 'Nacimiento', 2, [3])], []).map((i) => i.charId),
    ).toEqual([3]);
  });
});

describe('the shown order', () => {
  it.each([
    [
      'equal numbers keep their load order, none counts as 0',
      [
        ['A', 5],
        ['B', undefined],
        ['C', 5],
      ],
      ['B', 'A', 'C'],
    ],
    [
      'numbers compare as numbers',
      [
        ['cien', 100],
        ['diez', 10],
        ['menos', -400],
        ['nueve', 9],
      ],
      ['menos', 'nueve', 'diez', 'cien'],
    ],
  ] as const)('%s', (_case, events, expected) => {
    const arranged = arrangeEvents(events.map(([title, at]) => event(title, 'Otro', at)));
    expect(arranged.map((shown) => shown.title)).toEqual(expected);
  });

  it('reads the typed ordering number as an integer, 0 when it is none', () => {
    expect(['-400', '12.7', 'abc', ''].map(readSortDate)).toEqual([-400, 12, 0, 0]);
  });
});

describe('banner and lanes', () => {
  it('shows three issues and counts the rest', () => {
    const issues = Array.from({ length: 5 }, (_, i) => ({ type: 'warning' as const, message: `${i}`, charId: 1 }));
    const { shown, more } = bannerLines(issues);
    expect([shown.length, `+${more} inconsistencias más en el tejido temporal...`]).toEqual([
      3,
      '+2 inconsistencias más en el tejido temporal...',
    ]);
  });

  it('keeps the last lane on and appends lanes in the order they are turned on', () => {
    expect(toggleLane(['Global'], 'Global')).toEqual(['Global']);
    expect(toggleLane(toggleLane(['Global'], 'Facciones'), 'Personajes')).toEqual([
      'Global',
      'Facciones',
      'Personajes',
    ]);
    expect(toggleLane(['Global', 'Facciones'], 'Global')).toEqual(['Facciones']);
  });
});

describe('the analysis prompt', () => {
  it('words the event data and the tasks with the twelve-blank indentation', () => {
    const prompt = eventAnalysisPrompt({
      record: { title: 'La caída', event_date: null, type: 'Batalla', description: '' },
      metadata: {
        participants: [7],
        locations: [],
        factions: [],
        consequences: 'Ruina',
        significance: 'Mayor',
        sort_date: 3,
      },
      sagaList: [],
    });
    const pad = ' '.repeat(12);
    expect(prompt).toBe(
      [
        'Analiza este evento histórico para una novela.',
        pad,
        `${pad}DATOS DEL EVENTO:`,
        `${pad}{\n  "title": "La caída",\n  "type": "Batalla",\n  "description": "",\n  "significance": "Mayor",\n  "consequences": "Ruina",\n  "participants": [\n    7\n  ],\n  "locations": []\n}`,
        pad,
        `${pad}Tus tareas:`,
        `${pad}1. Evaluar el impacto narrativo (causa y efecto).`,
        `${pad}2. Identificar posibles agujeros de guion (inconsistencias cronológicas o lógicas).`,
        `${pad}3. Sugerir 3 consecuencias inesperadas (efecto mariposa).`,
        pad,
        `${pad}Responde ÚNICAMENTE en este formato JSON:`,
        `${pad}{`,
        `${pad}  "feedback": "Análisis general del evento...",`,
        `${pad}  "risks": ["Posible agujero de guion 1", "Inconsistencia 2"],`,
        `${pad}  "suggestions": ["Consecuencia inesperada 1", "Consecuencia 2"]`,
        `${pad}}`,
      ].join('\n'),
    );
  });
});

import { describe, expect, it } from 'vitest';
import { readBoardNodes } from './boardNodes';
import { reuseEdges, reuseNodes } from '../../../shared/canvasReuse';
import { buildCanvasNodes } from './canvasNodes';
import { diagnosisPrompt, plotMap } from './diagnosis';
import { cardPosition, gridPosition } from './grid';
import { chaptersById, isOnPath, markCards } from './pathMarks';
import { newRelation, relationId, toBoardRelation, toCanvasEdge, uniqueRelations, withRelation } from './relations';
import { litDots } from './tension';
import type { BoardChapter, BoardRelation, ChapterCardNode } from './types';

const chapter = (id: number, characters: number[] = [], metadata: unknown = '{}'): BoardChapter => ({
  id,
  title: `Capítulo ${id}`,
  summary: null,
  status: 'draft',
  order_index: id,
  word_count: 0,
  location: null,
  characters,
  metadata,
  plotting_color: null,
  arc_name: null,
  tension_level: null,
});

describe('card positions', () => {
  it.each([
    [0, { x: 0, y: 0 }],
    [2, { x: 800, y: 0 }],
    [3, { x: 0, y: 350 }],
    [4, { x: 400, y: 350 }],
    [7, { x: 400, y: 700 }],
  ])('the card at index %i sits in the grid at %o', (index, place) => {
    expect(gridPosition(index)).toEqual(place);
  });

  it.each([
    ['text metadata', '{"position":{"x":12,"y":-40},"mood":"x"}', { x: 12, y: -40 }],
    ['object metadata', { position: { x: 5, y: 6 } }, { x: 5, y: 6 }],
    ['no position', '{"mood":"x"}', { x: 0, y: 350 }],
    ['unreadable text', '{position', { x: 0, y: 350 }],
    ['a position that is no pair of numbers', { position: { x: '1', y: 2 } }, { x: 0, y: 350 }],
  ])('%s', (_, metadata, place) => {
    expect(cardPosition(metadata, 3)).toEqual(place);
  });
});

describe('tension dots', () => {
  it.each([
    [null, 0],
    [1, 0],
    [2, 1],
    [3, 1],
    [4, 2],
    [9, 4],
    [10, 5],
  ])('tension %s lights %i dots, from the first', (level, lit) => {
    const dots = litDots(level);
    expect(dots).toHaveLength(5);
    expect(dots.filter(Boolean)).toHaveLength(lit);
    expect(dots.slice(0, lit).every(Boolean)).toBe(true);
  });
});

describe('character path', () => {
  const chapters = chaptersById([chapter(1, [7]), chapter(2, [7, 8]), chapter(3, [8])]);

  it.each([
    ['two chapters with the character', '1', '2', 7, true],
    ['one chapter without it', '1', '3', 7, false],
    ['two notes', 'note-1', 'note-2', 7, false],
    ['a chapter and a note', '1', 'note-2', 7, false],
    ['a chapter and a token of the character', '2', 'char-7-1', 7, false],
    ['no character chosen', '1', '2', null, false],
  ])('a relation between %s is lit: %s', (_, source, target, characterId, lit) => {
    expect(isOnPath({ source, target }, chapters, characterId)).toBe(lit);
  });

  it('dims the cards without the character and clears the marks when none is chosen', () => {
    const nodes = buildCanvasNodes([chapter(1, [7]), chapter(2)], readBoardNodes({ nodes: [] }), null, 7);
    const cards = nodes as ChapterCardNode[];
    expect(cards.map((card) => [card.data.selectedChar, card.data.isDimmed])).toEqual([
      [7, false],
      [7, true],
    ]);
    const cleared = markCards(nodes, null) as ChapterCardNode[];
    expect(cleared.every((card) => !('isDimmed' in card.data) && !('selectedChar' in card.data))).toBe(true);
  });
});

describe('relations', () => {
  const drawn = { source: '1', sourceHandle: 'right', target: '2', targetHandle: 'left' };

  it('gives one id per pair of handles, and a stored relation without handles keeps it', () => {
    expect(relationId(drawn)).toBe(relationId({ ...drawn }));
    expect(relationId(drawn)).not.toBe(relationId({ ...drawn, targetHandle: 'right' }));
    expect(relationId(drawn)).not.toBe(relationId({ ...drawn, source: '2', target: '1' }));

    const stored: BoardRelation = {
      id: relationId(drawn),
      source: '1',
      target: '2',
      label: 'Causa',
      type: 'custom',
      data: { color: '#3b82f6' },
    };
    const list = [stored];
    const again = withRelation(list, newRelation(drawn, 'Otra', '#ec4899'));
    expect(again).toEqual(list);
    expect(again).not.toBe(list);
    expect(
      withRelation(list, newRelation({ ...drawn, target: 'note-5', targetHandle: 'top' }, '', '#ec4899')),
    ).toHaveLength(2);
  });

  it('never keeps two relations with one id', () => {
    const a = newRelation(drawn, 'a', '#ec4899');
    const b = newRelation({ ...drawn, target: '3' }, 'b', '#ec4899');
    expect(uniqueRelations([a, b, { ...a, label: 'copia' }]).map((r) => r.label)).toEqual(['a', 'b']);
  });

  it('keeps the edge objects that did not change, so a save of the set redraws only the changed ones', () => {
    const a = newRelation(drawn, 'a', '#ec4899');
    const b = newRelation({ ...drawn, target: '3' }, 'b', '#ec4899');
    const before = [a, b].map((r) => toCanvasEdge(r, false));
    const after = reuseEdges(
      before,
      [a, { ...b, label: 'b2' }].map((r) => toCanvasEdge(r, false)),
    );
    expect(after[0]).toBe(before[0]);
    expect(after[1]).not.toBe(before[1]);
  });

  it('keeps the colour and drops what only the canvas draws', () => {
    const kept = toBoardRelation({
      ...newRelation(drawn, '', '#22c55e'),
      data: { color: '#22c55e', highlighted: true },
    });
    expect(kept).toEqual({ ...newRelation(drawn, '', '#22c55e'), data: { color: '#22c55e' } });
  });
});

describe('board nodes', () => {
  it('reads the stored list: missing list, untyped note, unusable entries', () => {
    expect(readBoardNodes('{}')).toEqual([]);
    expect(readBoardNodes('no json')).toEqual([]);
    expect(
      readBoardNodes(
        '{"nodes":[{"id":"note-1","position":{"x":1,"y":2},"data":{"content":"a"}},{"id":"x"},{"id":"char-3-4","type":"characterNode","position":{"x":0,"y":0},"data":{"characterId":3}}]}',
      ).map((node) => [node.id, node.type]),
    ).toEqual([
      ['note-1', 'noteNode'],
      ['char-3-4', 'characterNode'],
    ]);
  });

  it('keeps the node objects that did not change, so a keystroke redraws one note, measured again', () => {
    const notes = (text: string) =>
      readBoardNodes({
        nodes: [
          { id: 'note-1', position: { x: 0, y: 0 }, data: { content: 'fija' } },
          { id: 'note-2', position: { x: 0, y: 0 }, data: { content: text } },
        ],
      });
    const chapters = [chapter(1)];
    const measured = { width: 200, height: 80 };
    const before = buildCanvasNodes(chapters, notes('a'), null, null).map((node) => ({ ...node, measured }));
    const after = reuseNodes(before, buildCanvasNodes(chapters, notes('ab'), null, null));
    expect(after[0]).toBe(before[0]);
    expect(after[1]).toBe(before[1]);
    // The longer note may be taller: the canvas measures it again.
    expect(after[2]!.data).toEqual({ content: 'ab' });
    expect(after[2]!.measured).toBeUndefined();
  });
});

describe('diagnosis prompt', () => {
  it('is five lines with the compact map indented by twelve spaces', () => {
    const relation: BoardRelation = { id: 'r', source: '1', target: 'note-2', label: 'Causa' };
    const prompt = diagnosisPrompt(plotMap([{ ...chapter(1, [4]), summary: 'Llega' }], [relation]));
    const pad = ' '.repeat(12);
    expect(prompt.split('\n')).toEqual([
      'Actúa como un analista literario experto. Analiza el siguiente mapa de trama:',
      `${pad}{"chapters":[{"id":1,"title":"Capítulo 1","summary":"Llega","characters":[4]}],"connections":[{"from":"1","to":"note-2","label":"Causa"}]}`,
      pad,
      `${pad}Busca agujeros de guion, inconsistencias en personajes o tramas que mueren sin resolución. `,
      `${pad}Responde brevemente con 3 puntos clave (Usa emojis).`,
    ]);
  });
});

import { describe, expect, it } from 'vitest';
import type { WorldRelationship } from '../../data/types';
import {
  applyVisibility,
  buildWorldNodes,
  FILTER_ORDER,
  layoutWorldGraph,
  placeWorldNodes,
  worldLayoutRequest,
  newWorldLink,
  reloadedLinks,
  toRelationshipRows,
  toWorldLink,
  type WorldGraphData,
} from './graphModel';
import { layeredLayoutOffThread } from '../../shared/layeredLayoutOffThread';

const world = (more: Partial<WorldGraphData> = {}): WorldGraphData => ({
  novels: [],
  characters: [{ id: 1, novel_id: 4, name: 'Ilse' }] as never,
  locations: [{ id: 2, novel_id: 4, name: 'Faro' }] as never,
  factions: [],
  magicSystems: [],
  timelineEvents: [{ id: 3, novel_id: 9, title: 'La marea' }] as never,
  items: [],
  ...more,
});
const positions = (nodes: { id: string; position: { x: number; y: number } }[]) =>
  Object.fromEntries(nodes.map((node) => [node.id, [node.position.x, node.position.y]]));

describe('building the nodes', () => {
  it('lays a first display out in one column, named by kind', () => {
    const nodes = buildWorldNodes(world(), []);
    expect(nodes.map((node) => [node.id, node.data.labelType, node.data.label])).toEqual([
      ['char-1', 'Personaje', 'Ilse'],
      ['loc-2', 'Ubicación', 'Faro'],
      ['time-3', 'Evento', 'La marea'],
    ]);
    expect(new Set(nodes.map((node) => node.position.x)).size).toBe(1);
    expect(new Set(nodes.map((node) => node.position.y)).size).toBe(3);
  });

  it('keeps every position, (0, 0) included, while the entities stay the same', () => {
    const first = buildWorldNodes(world(), []);
    const moved = first.map((node, index) => ({
      ...node,
      position: index === 0 ? { x: 0, y: 0 } : { x: 500, y: index * 7 },
    }));
    expect(positions(buildWorldNodes(world(), moved))).toEqual(positions(moved));
  });

  it('keeps the nodes shown, with what the canvas measured, when the lists reload unchanged', () => {
    const shown = buildWorldNodes(world(), []).map((node) => ({ ...node, measured: { width: 230, height: 84 } }));
    expect(buildWorldNodes(world(), shown)).toBe(shown);
    const renamed = buildWorldNodes(world({ locations: [{ id: 2, novel_id: 4, name: 'Faro Viejo' }] as never }), shown);
    expect(renamed.map((node) => node.data.label)).toEqual(['Ilse', 'Faro Viejo', 'La marea']);
    expect(positions(renamed)).toEqual(positions(shown));
  });

  it('lays every node out again when an entity without a node arrives', () => {
    const moved = buildWorldNodes(world(), []).map((node) => ({ ...node, position: { x: 999, y: 999 } }));
    const grown = buildWorldNodes(world({ items: [{ id: 8, novel_id: 4, name: 'Llave' }] as never }), moved);
    expect(grown.map((node) => node.position).some((position) => position.x === 999)).toBe(false);
  });

  it('arranges linked nodes left to right', () => {
    const nodes = buildWorldNodes(world(), []);
    const laid = layoutWorldGraph(nodes, [newWorldLink('char-1', 'loc-2', 'vive en')]);
    const at = positions(laid);
    expect(at['loc-2']![0]).toBeGreaterThan(at['char-1']![0]! + 220);
  });

  it('places the nodes where a layout run elsewhere put them; a node added meanwhile keeps its place', async () => {
    const nodes = buildWorldNodes(world(), []);
    const link = newWorldLink('char-1', 'loc-2', 'vive en');
    const placed = await layeredLayoutOffThread(worldLayoutRequest(nodes, [link]));
    const added = { ...nodes[0]!, id: 'item-99', position: { x: 7, y: 9 } };
    const laid = positions(placeWorldNodes([...nodes, added], placed));
    expect(laid).toEqual({ ...positions(layoutWorldGraph(nodes, [link])), 'item-99': [7, 9] });
  });
});

describe('visibility and focus', () => {
  const nodes = buildWorldNodes(world(), []);
  const all = new Set(FILTER_ORDER);
  it('hides a kind turned off and the nodes of unselected novels', () => {
    const shown = applyVisibility(nodes, {
      filters: new Set(FILTER_ORDER.filter((filter) => filter !== 'characters')),
      selectedNovels: [4],
      focused: null,
      links: [],
    });
    expect(shown.map((node) => [node.id, node.hidden])).toEqual([
      ['char-1', true],
      ['loc-2', false],
      ['time-3', true],
    ]);
  });

  it('dims every node that no link joins to the focused one', () => {
    const links = [newWorldLink('time-3', 'char-1', 'nace')];
    const shown = applyVisibility(nodes, { filters: all, selectedNovels: [4, 9], focused: 'char-1', links });
    expect(shown.map((node) => [node.id, node.data.isDimmed])).toEqual([
      ['char-1', false],
      ['loc-2', true],
      ['time-3', false],
    ]);
  });
});

describe('links', () => {
  const row: WorldRelationship = { id: 'manual-1', novel_id: 4, source: 'char-1', target: 'loc-2', label: 'vive en' };
  it('empties the stored links when the selected novels have none, and keeps links not stored yet', () => {
    const unsaved = newWorldLink('loc-2', 'time-3', 'escenario', 5);
    const reloaded = reloadedLinks([toWorldLink(row), unsaved], []);
    expect(reloaded.map((link) => link.id)).toEqual(['manual-5']);
    expect(reloadedLinks(reloaded, [row]).map((link) => link.id)).toEqual(['manual-1', 'manual-5']);
  });

  it('stores a new link under the first selected novel', () => {
    const rows = toRelationshipRows([toWorldLink(row), newWorldLink('a', 'b', '', 7)], [9, 4]);
    expect(rows.map((stored) => [stored.id, stored.novel_id, stored.label])).toEqual([
      ['manual-1', 4, 'vive en'],
      ['manual-7', 9, ''],
    ]);
  });
});

import type { Node } from '@xyflow/react';
import { describe, expect, it } from 'vitest';
import { reuseEdges, reuseNodes } from '../../shared/canvasReuse';
import { layeredLayout } from '../../shared/layeredLayout';
import { withEditedRelationship, withoutRelationship, withRelationship } from './relationshipEdits';
import { keptLayout, layeringEdges, layoutRelationshipGraph } from './relationshipLayout';
import { buildRelationshipGraph, viewOf, type GraphNodeData, type GraphRow } from './relationshipModel';
import { ENTITY_TABLES, ownerTable } from './relationshipWrites';

const row = (id: number, relationships: Array<[string, string]> | string = []): GraphRow => ({
  id,
  name: `P${id}`,
  image: null,
  metadata:
    typeof relationships === 'string'
      ? relationships
      : JSON.stringify({
          relationships: relationships.map(([targetId, type]) => ({ targetId, type, description: '' })),
        }),
});

const ids = (list: ReadonlyArray<{ id: string }>) => list.map((entry) => entry.id).sort();

describe('building the graph', () => {
  it.each([
    {
      name: "an entry of 5 for the current 9 runs from 9 to 5, yellow, with the owner's id",
      rows: [row(5, [['character-9', 'Familia']]), row(9)],
      current: 9,
      nodes: ['character-5', 'character-9'],
      edges: [
        {
          id: 'e-manual-character-5-character-9-Familia',
          source: 'character-9',
          target: 'character-5',
          stroke: '#eab308',
          animated: false,
        },
      ],
    },
    {
      name: '5 and 7 linked to each other but not to the current character are not shown',
      rows: [row(9), row(5, [['character-7', 'Amistad']]), row(7)],
      current: 9,
      nodes: ['character-9'],
      edges: [],
    },
    {
      name: 'a target outside the novel draws nothing',
      rows: [row(9, [['character-44', 'Enemistad']])],
      current: 9,
      nodes: ['character-9'],
      edges: [],
    },
    {
      name: 'a record not stored yet gives an empty canvas',
      rows: [row(5, [['character-9', 'Familia']]), row(9)],
      current: null,
      nodes: [],
      edges: [],
    },
    {
      name: 'a metadata text that does not parse gives no edges; a Romance is animated; other types are grey',
      rows: [
        row(9, [
          ['character-3', 'Romance'],
          ['character-4', 'Rivalidad'],
        ]),
        row(3),
        row(4),
        row(6, '{broken'),
      ],
      current: 9,
      nodes: ['character-3', 'character-4', 'character-9'],
      edges: [
        {
          id: 'e-manual-character-9-character-3-Romance',
          source: 'character-9',
          target: 'character-3',
          stroke: '#d946ef',
          animated: true,
        },
        {
          id: 'e-manual-character-9-character-4-Rivalidad',
          source: 'character-9',
          target: 'character-4',
          stroke: '#cbd5e1',
          animated: false,
        },
      ],
    },
  ])('$name', ({ rows, current, nodes, edges }) => {
    const graph = buildRelationshipGraph(rows, current, undefined);
    expect(ids(graph.nodes)).toEqual(nodes);
    expect(
      graph.edges.map(({ id, source, target, style, animated }) => ({
        id,
        source,
        target,
        stroke: style.stroke,
        animated,
      })),
    ).toEqual(edges);
    if (current !== null && nodes.length) expect(graph.nodes[0]!.data.isCurrent).toBe(true);
  });

  it("takes the current character's entries from the sheet, not from its stored row", () => {
    const rows = [row(9, [['character-3', 'Amistad']]), row(3), row(4)];
    const graph = buildRelationshipGraph(rows, 9, { relationships: [{ targetId: 'character-4', type: 'Familia' }] });
    expect(ids(graph.nodes)).toEqual(['character-4', 'character-9']);
  });

  it('dims everything but the focus and its neighbours, and hides what the search leaves out', () => {
    // 9 - 5 - 7: focusing 7, two steps from the current character, dims 9.
    const rows = [row(9, [['character-5', 'Amistad']]), row(5, [['character-7', 'Familia']]), row(7)];
    const graph = buildRelationshipGraph(rows, 9, undefined);
    const focused = viewOf(graph.nodes, graph.edges, '', 'character-7');
    const opacity = Object.fromEntries(focused.nodes.map((node) => [node.id, [node.style.opacity, node.style.filter]]));
    expect(opacity).toEqual({
      'character-9': [0.2, 'grayscale(100%)'],
      'character-5': [1, undefined],
      'character-7': [1, undefined],
    });
    expect(focused.edges.map((edge) => edge.style.opacity)).toEqual([0.05, 1]);
    const searched = viewOf(graph.nodes, graph.edges, 'p5', null);
    expect(searched.nodes.filter((node) => !node.hidden).map((node) => node.id)).toEqual(['character-5']);
    expect(searched.edges.every((edge) => edge.hidden)).toBe(true);
  });
});

describe('changing the entries', () => {
  const two = {
    keep: 1,
    relationships: [
      { targetId: 'character-7', type: 'Amistad', description: 'a' },
      { targetId: 'character-7', type: 'Familia', description: 'f', since: 1990 },
    ],
  };

  it.each([
    [
      'a second "Amistad" for 7 writes nothing',
      withRelationship(two, { targetId: 'character-7', type: 'Amistad', description: '' }),
      null,
    ],
    [
      'a "Romance" for 7 is added',
      withRelationship(two, { targetId: 'character-7', type: 'Romance', description: '' })?.relationships,
      [...two.relationships, { targetId: 'character-7', type: 'Romance', description: '' }],
    ],
    [
      'editing "Familia" to "Enemistad" changes only that entry, keeping its other fields',
      withEditedRelationship(two, 'character-7', 'Familia', { type: 'Enemistad', description: 'e' })?.relationships,
      [two.relationships[0], { targetId: 'character-7', type: 'Enemistad', description: 'e', since: 1990 }],
    ],
    [
      'editing an entry that is not there writes nothing',
      withEditedRelationship(two, 'character-8', 'Familia', { type: 'x', description: '' }),
      null,
    ],
    [
      'deleting "Amistad" removes only that entry',
      withoutRelationship(two, 'character-7', 'Amistad')?.relationships,
      [two.relationships[1]],
    ],
    [
      'an owner without entries gets its first',
      withRelationship({}, { targetId: 'character-1', type: 'Amistad', description: '' }),
      { relationships: [{ targetId: 'character-1', type: 'Amistad', description: '' }] },
    ],
  ])('%s', (_, result, expected) => {
    expect(result).toEqual(expected);
  });

  it('keeps every other key of the metadata', () => {
    expect(withoutRelationship(two, 'character-7', 'Familia')).toMatchObject({ keep: 1 });
  });

  it('takes the owner table from the fixed map only', () => {
    expect(ENTITY_TABLES).toEqual({
      character: 'characters',
      location: 'locations',
      item: 'items',
      faction: 'factions',
    });
    expect(['faction', 'novels', 'characters; DROP TABLE x', '__proto__'].map(ownerTable)).toEqual([
      'factions',
      'characters',
      'characters',
      'characters',
    ]);
  });
});

describe('laying the graph out', () => {
  it('puts the current character on top and every other one layer below a character it is linked to', () => {
    // 9 - 5, 9 - 7, 5 - 7, 7 - 3: the tree from 9 reaches 5 and 7 first, then 3 from 7.
    const rows = [
      row(9, [['character-5', 'Amistad']]),
      row(5, [['character-7', 'Familia']]),
      row(7, [
        ['character-9', 'Amistad'],
        ['character-3', 'Romance'],
      ]),
      row(3),
    ];
    const graph = buildRelationshipGraph(rows, 9, undefined);
    expect(layeringEdges(graph.nodes, graph.edges)).toEqual([
      { source: 'character-9', target: 'character-5' },
      { source: 'character-9', target: 'character-7' },
      { source: 'character-7', target: 'character-3' },
    ]);
    const y = Object.fromEntries(layoutRelationshipGraph(graph.nodes, graph.edges).map((n) => [n.id, n.position.y]));
    expect(y['character-5']).toBe(y['character-7']);
    expect([y['character-9']! < y['character-5']!, y['character-7']! < y['character-3']!]).toEqual([true, true]);
  });

  it('places a tree where the full search for short edges would', () => {
    // 40 characters, each linked to two earlier ones: the layering tree of a dense cast.
    const rows = Array.from({ length: 40 }, (_, i) =>
      row(
        i + 1,
        i === 0
          ? []
          : [
              [`character-${Math.floor(i / 2) + 1}`, 'Amistad'],
              [`character-${((i + 17) % 40) + 1}`, 'Familia'],
            ],
      ),
    );
    const graph = buildRelationshipGraph(rows, 1, undefined);
    const tree = layeringEdges(graph.nodes, graph.edges);
    const options = { direction: 'TB', width: 140, height: 140, nodeGap: 100, layerGap: 120 } as const;
    const ids = graph.nodes.map((node) => node.id);
    expect(layeredLayout(ids, tree, { ...options, tree: true })).toEqual(layeredLayout(ids, tree, options));
  });

  it('keeps the former positions for a new entry among the nodes drawn, and none once a node is new', () => {
    const graph = buildRelationshipGraph([row(9, [['character-5', 'Amistad']]), row(5), row(7)], 9, undefined);
    const former = layoutRelationshipGraph(graph.nodes, graph.edges);
    // 5 links back to 9 and is renamed: the same two nodes.
    const linked = [row(9, [['character-5', 'Amistad']]), { ...row(5, [['character-9', 'Romance']]), name: 'Otro' }];
    expect(keptLayout(former, buildRelationshipGraph([...linked, row(7)], 9, undefined).nodes)).toEqual(
      former.map((node) => (node.id === 'character-5' ? { ...node, data: { ...node.data, label: 'Otro' } } : node)),
    );
    // 7 joins the part drawn: a new layout.
    const joined = [...linked, row(7, [['character-9', 'Familia']])];
    expect(keptLayout(former, buildRelationshipGraph(joined, 9, undefined).nodes)).toBeNull();
  });
});

describe('keeping what the canvas drew', () => {
  const measured = { width: 140, height: 130 };
  // The canvas drew and measured 9's graph: 9 (the current character), 5 and 7.
  const rows = [row(9, [['character-5', 'Amistad']]), row(5), row(7, [['character-9', 'Familia']])];
  const drawn: Array<Node<GraphNodeData>> = viewOf(
    buildRelationshipGraph(rows, 9, undefined).nodes,
    [],
    '',
    null,
  ).nodes.map((node) => ({
    ...node,
    measured,
  }));

  it('keeps an unchanged node, carries the size of one that only moved, and measures one whose data changed', () => {
    const moved = drawn.map((node) => (node.id === 'character-7' ? { ...node, position: { x: 999, y: 999 } } : node));
    const view = moved.map(({ measured: _, ...node }) =>
      node.id === 'character-9' ? { ...node, data: { ...node.data, isCurrent: false } } : node,
    );
    const next = reuseNodes<Node<GraphNodeData>>(drawn, view);
    const byId = Object.fromEntries(next.map((node) => [node.id, node]));
    expect(byId['character-5']).toBe(drawn.find((node) => node.id === 'character-5'));
    expect(byId['character-7']).toMatchObject({ position: { x: 999, y: 999 }, measured });
    // 9 is no longer the current character: it draws an incoming handle the canvas has not measured.
    expect(byId['character-9']!.measured).toBeUndefined();
  });

  it('keeps a dragged position when the view only restyles', () => {
    const dragged = drawn.map((node) => ({ ...node, position: { x: 5, y: 6 } }));
    const faded = drawn.map(({ measured: _, ...node }) => ({ ...node, style: { ...node.style, opacity: 0.2 } }));
    expect(reuseNodes(dragged, faded, true).map((node) => [node.position, node.measured])).toEqual(
      drawn.map(() => [{ x: 5, y: 6 }, measured]),
    );
  });

  it('keeps an unchanged edge and takes a changed one', () => {
    const graph = buildRelationshipGraph(
      [
        row(9, [
          ['character-5', 'Amistad'],
          ['character-7', 'Romance'],
        ]),
        row(5),
        row(7),
      ],
      9,
      undefined,
    );
    const before = viewOf(graph.nodes, graph.edges, '', null).edges;
    const after = viewOf(graph.nodes, graph.edges, '', 'character-5').edges;
    const again = viewOf(graph.nodes, graph.edges, '', null).edges;
    expect(reuseEdges(before, again).map((edge, index) => edge === before[index])).toEqual([true, true]);
    // Focused on 5, the edge to 7 fades.
    expect(reuseEdges(before, after).map((edge, index) => edge === before[index])).toEqual([true, false]);
  });
});

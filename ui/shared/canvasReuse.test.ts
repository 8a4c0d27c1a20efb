import type { Edge } from '@xyflow/react';
import { describe, expect, it } from 'vitest';
import { reuseEdges } from './canvasReuse';

const edge: Edge = {
  id: 'e1',
  source: 'a',
  target: 'b',
  sourceHandle: 'right',
  targetHandle: 'left',
  label: 'traiciona',
  type: 'custom',
  style: { stroke: '#ec4899' },
  data: { color: '#ec4899', highlighted: false },
};

describe('reuseEdges', () => {
  // Both canvases come through here: the plot board draws label and handles on the edge itself,
  // the relationship graph keeps its label in data, so every one of these counts.
  it.each<[string, Partial<Edge>]>([
    ['the source', { source: 'c' }],
    ['the target', { target: 'c' }],
    ['the source handle', { sourceHandle: 'bottom' }],
    ['the target handle', { targetHandle: 'top' }],
    ['the label', { label: 'salva' }],
    ['the type', { type: 'customRel' }],
    ['hidden', { hidden: true }],
    ['animated', { animated: true }],
    ['the data', { data: { color: '#ec4899', highlighted: true } }],
    ['the style', { style: { stroke: '#22c55e' } }],
  ])('takes the rebuilt edge when %s changed', (_, change) => {
    const rebuilt = { ...edge, ...change };
    expect(reuseEdges([edge], [rebuilt])[0]).toBe(rebuilt);
  });

  it('keeps the drawn object of an edge rebuilt the same, and takes a new id as it is', () => {
    const fresh = { ...edge, id: 'e2' };
    const [kept, added] = reuseEdges([edge], [structuredClone(edge), fresh]);
    expect(kept).toBe(edge);
    expect(added).toBe(fresh);
  });
});

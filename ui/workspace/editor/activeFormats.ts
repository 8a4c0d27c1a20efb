// What the toolbar highlights at the selection. The engine's own test of a
// block format walks the document from its first block up to the selection,
// once per format asked about; on a long chapter with the caret near its end
// that was a good part of each keystroke. The walk here starts at the
// selection's first top-level block and gives the same answers.

import { isMarkActive, objectIncludes } from '@tiptap/react';
import type { Node as PmNode } from '@tiptap/pm/model';
import type { EditorState } from '@tiptap/pm/state';

/** Calls `visit` as the document's nodesBetween(from, to) would, skipping the blocks before the selection. */
function nodesInSelection(state: EditorState, visit: (node: PmNode, pos: number) => boolean | void): void {
  const { from, to, $from } = state.selection;
  const doc = state.doc;
  let index = $from.index(0);
  let pos = $from.depth > 0 ? $from.before(1) : from;
  for (; index < doc.childCount && pos < to; index++) {
    const child = doc.child(index);
    const end = pos + child.nodeSize;
    if (end > from && visit(child, pos) !== false && child.content.size) {
      const start = pos + 1;
      child.nodesBetween(Math.max(0, from - start), Math.min(child.content.size, to - start), visit, start);
    }
    pos = end;
  }
}

/** Whether a node of the type (any type when null) with the attributes covers the selection. */
export function isBlockActive(
  state: EditorState,
  typeName: string | null,
  attributes: Record<string, unknown>,
): boolean {
  const { from, to, empty } = state.selection;
  let covered = 0;
  let found = false;
  nodesInSelection(state, (node, pos) => {
    if (node.isText) return;
    if ((typeName && node.type.name !== typeName) || !objectIncludes(node.attrs, attributes, { strict: false })) return;
    found = true;
    covered += Math.min(to, pos + node.nodeSize) - Math.max(from, pos);
  });
  return empty ? found : covered >= to - from;
}

/** The toolbar's formats at the selection. */
export function activeFormats(state: EditorState) {
  const aligned = (textAlign: string) =>
    isBlockActive(state, null, { textAlign }) || isMarkActive(state, null, { textAlign });
  return {
    bold: isMarkActive(state, 'bold'),
    italic: isMarkActive(state, 'italic'),
    underline: isMarkActive(state, 'underline'),
    strike: isMarkActive(state, 'strike'),
    left: aligned('left'),
    center: aligned('center'),
    right: aligned('right'),
    justify: aligned('justify'),
    h1: isBlockActive(state, 'heading', { level: 1 }),
    h2: isBlockActive(state, 'heading', { level: 2 }),
    h3: isBlockActive(state, 'heading', { level: 3 }),
  };
}

// The placeholder of an empty chapter. The empty top-level text block at the
// caret carries the class is-empty, and is-editor-empty as well when the whole
// document is empty, with the placeholder text in data-placeholder; the style
// sheet shows it in the first line. The engine's own placeholder asked whether
// the whole document was empty on every view update, which read every block of
// a long chapter on every key; here the question stops at the first block with
// content, and is asked only when the caret's block is empty.

import { Extension } from '@tiptap/react';
import type { Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';

/** Empty: no text and no leaf (a line break, a rule) anywhere inside. */
function isEmptyNode(node: PmNode): boolean {
  if (node.isText) return !node.text;
  if (node.isAtom || node.isLeaf) return false;
  for (let i = 0; i < node.childCount; i++) if (!isEmptyNode(node.child(i))) return false;
  return true;
}

export const ChapterPlaceholder = Extension.create<{ placeholder: string }>({
  name: 'placeholder',
  addOptions: () => ({ placeholder: '' }),
  addProseMirrorPlugins() {
    const { editor } = this;
    const { placeholder } = this.options;
    return [
      new Plugin({
        key: new PluginKey('chapterPlaceholder'),
        props: {
          decorations: ({ doc, selection }) => {
            if (!editor.isEditable) return null;
            const { anchor } = selection;
            const $anchor = doc.resolve(anchor);
            const block = $anchor.depth > 0 ? $anchor.node(1) : $anchor.nodeAfter;
            const start = $anchor.depth > 0 ? $anchor.before(1) : anchor;
            if (!block || !block.isTextblock || !isEmptyNode(block)) return null;
            const classes = isEmptyNode(doc) ? 'is-empty is-editor-empty' : 'is-empty';
            return DecorationSet.create(doc, [
              Decoration.node(start, start + block.nodeSize, { class: classes, 'data-placeholder': placeholder }),
            ]);
          },
        },
      }),
    ];
  },
});

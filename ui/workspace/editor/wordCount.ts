// The word count of a chapter: the document's text with one space between
// blocks and one space for each line break or other leaf, split at every plain
// space. Tabs, non-breaking spaces and other white space join words.

import type { Node as PmNode } from '@tiptap/pm/model';

/** Pieces of text between plain spaces, empty pieces not counted. */
export function countWordsInText(text: string): number {
  let words = 0;
  let inWord = false;
  for (let i = 0; i < text.length; i++) {
    if (text.charCodeAt(i) === 32) {
      inWord = false;
    } else if (!inWord) {
      inWord = true;
      words++;
    }
  }
  return words;
}

function countBlock(block: PmNode): number {
  return countWordsInText(block.textBetween(0, block.content.size, ' ', ' '));
}

/**
 * A word counter for successive documents of one editor. Blocks are separated
 * by a space, so no word crosses a top-level block and the count is the sum of
 * the blocks' counts. Successive documents share the blocks a change did not
 * touch, so the count of a document is the previous one with the blocks that
 * differ counted again: the runs of identical blocks at the start and at the end
 * are skipped by comparing the blocks themselves, which on a long chapter costs
 * far less than looking every block's count up on each keystroke.
 */
export function createDocWordCounter(): (doc: PmNode) => number {
  const perBlock = new WeakMap<PmNode, number>();
  const countOf = (block: PmNode) => {
    let count = perBlock.get(block);
    if (count === undefined) {
      count = countBlock(block);
      perBlock.set(block, count);
    }
    return count;
  };
  const sum = (doc: PmNode, from: number, to: number) => {
    let total = 0;
    for (let i = from; i < to; i++) total += countOf(doc.child(i));
    return total;
  };
  let lastDoc: PmNode | null = null;
  let lastCount = 0;
  return (doc) => {
    if (doc === lastDoc) return lastCount;
    if (!lastDoc) {
      lastCount = sum(doc, 0, doc.childCount);
    } else {
      const before = lastDoc;
      const shared = Math.min(before.childCount, doc.childCount);
      let start = 0;
      while (start < shared && before.child(start) === doc.child(start)) start++;
      let endBefore = before.childCount;
      let endAfter = doc.childCount;
      while (endBefore > start && endAfter > start && before.child(endBefore - 1) === doc.child(endAfter - 1)) {
        endBefore--;
        endAfter--;
      }
      lastCount += sum(doc, start, endAfter) - sum(before, start, endBefore);
    }
    lastDoc = doc;
    return lastCount;
  };
}

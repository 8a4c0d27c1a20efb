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
 * the blocks' counts; documents share the blocks a change did not touch, so
 * each count is kept per block object and only changed blocks are read again.
 */
export function createDocWordCounter(): (doc: PmNode) => number {
  const perBlock = new WeakMap<PmNode, number>();
  let lastDoc: PmNode | null = null;
  let lastCount = 0;
  return (doc) => {
    if (doc === lastDoc) return lastCount;
    let total = 0;
    doc.forEach((block) => {
      let count = perBlock.get(block);
      if (count === undefined) {
        count = countBlock(block);
        perBlock.set(block, count);
      }
      total += count;
    });
    lastDoc = doc;
    lastCount = total;
    return total;
  };
}

// The features of the chapter editor, in the order they are installed.

import CharacterCount from '@tiptap/extension-character-count';
import TextAlign from '@tiptap/extension-text-align';
import StarterKit from '@tiptap/starter-kit';
import type { Extensions } from '@tiptap/react';
import { LexiconHighlight } from './lexiconHighlight';
import { ChapterLink } from './links';
import { ChapterPlaceholder } from './placeholder';
import { countWordsInText } from './wordCount';

export const PLACEHOLDER = 'Empieza a escribir tu historia...';

export function chapterExtensions(lexiconWords: readonly string[] = []): Extensions {
  return [
    // Paragraphs, headings 1-6, marks, code, quotes, lists, rules, breaks,
    // undo/redo, list keys, drop and gap cursors, trailing paragraph, underline.
    StarterKit.configure({ link: false }),
    ChapterLink,
    ChapterPlaceholder.configure({ placeholder: PLACEHOLDER }),
    CharacterCount.configure({ wordCounter: countWordsInText }),
    TextAlign.configure({ types: ['heading', 'paragraph'], alignments: ['left', 'center', 'right', 'justify'] }),
    LexiconHighlight.configure({ words: lexiconWords }),
  ];
}

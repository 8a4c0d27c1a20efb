import { afterEach, describe, expect, it } from 'vitest';
import type { Editor } from '@tiptap/react';
import { insertLatinQuotes, selectedText } from './inserts';
import { shouldAutoLink } from './links';
import { testEditor } from './testEditor';

let editor: Editor | undefined;
afterEach(() => editor?.destroy());

const LINK_ATTRS = 'target="_blank" rel="noopener noreferrer nofollow"';

describe('HTML entering the editor passes through the document schema', () => {
  it.each([
    [
      'http, https and mailto links are kept, with a new view and no referrer',
      '<p><a href="https://a.example/x" target="_self" class="evil">a</a> <a href="mailto:ana@example.com">b</a></p>',
      `<p><a ${LINK_ATTRS} href="https://a.example/x">a</a> <a ${LINK_ATTRS} href="mailto:ana@example.com">b</a></p>`,
    ],
    [
      'script, data, file, tel and relative addresses lose the link, keeping the text',
      '<p><a href="javascript:alert(1)">a</a><a href=" JaVa\tscript:x">b</a><a href="data:text/html,x">c</a><a href="file:///etc/passwd">d</a><a href="tel:123">e</a><a href="notes.html">f</a></p>',
      '<p>abcdef</p>',
    ],
    [
      'scripts, event attributes and unknown elements are dropped',
      '<p onclick="x()">Hola<script>alert(1)</script><img src=x onerror="y()"> <span style="color:red">mundo</span></p>',
      '<p>Hola mundo</p>',
    ],
    [
      'alignment is kept on paragraphs and headings, other styles are not',
      '<h4 style="text-align: center">T</h4><p style="text-align: justify; color: red">p</p><p style="text-align: middle">q</p>',
      '<h4 style="text-align: center;">T</h4><p style="text-align: justify;">p</p><p>q</p>',
    ],
  ])('%s', (_case, html, expected) => {
    editor = testEditor(html);
    expect(editor.getHTML()).toBe(expected);
  });

  it('a restored version is read the same way', () => {
    editor = testEditor('<p>antes</p>');
    editor.commands.setContent('<p><a href="javascript:void 0">x</a> <a href="http://ok.example">y</a></p>', {
      emitUpdate: true,
    });
    expect(editor.getHTML()).toBe(`<p>x <a ${LINK_ATTRS} href="http://ok.example">y</a></p>`);
  });

  it('pasted HTML and typed or pasted addresses end up as allowed links only', () => {
    editor = testEditor('<p></p>');
    // jsdom has no ClipboardEvent.
    const paste = () => new Event('paste') as ClipboardEvent;
    editor.view.pasteHTML(
      '<p>Ver <a href="javascript:alert(1)">esto</a> y <a href="https://ok.example">aquello</a></p>',
      paste(),
    );
    const type = (text: string) => editor!.view.dispatch(editor!.state.tr.insertText(text));
    editor.commands.splitBlock();
    type('www.example.com ');
    type('javascript:alert(1) ');
    editor.view.pasteText('mailto:ana@example.com', paste());
    expect(editor.getHTML()).toBe(
      `<p>Ver esto y <a ${LINK_ATTRS} href="https://ok.example">aquello</a></p>` +
        `<p><a ${LINK_ATTRS} href="http://www.example.com">www.example.com</a> javascript:alert(1) ` +
        `<a ${LINK_ATTRS} href="mailto:ana@example.com">mailto:ana@example.com</a></p>`,
    );
  });

  it.each([
    ['www.example.com', true],
    ['ana@example.com', true],
    ['https://example.com/a?b', true],
    ['mailto:ana@example.com', true],
    ['ftp://example.com', false],
    ['javascript:alert(1)', false],
    ['192.168.0.1', false],
    ['localhost', false],
  ])('typed or pasted %s becomes a link: %s', (text, linked) => {
    expect(shouldAutoLink(text)).toBe(linked);
  });
});

describe('inserts and selection', () => {
  it('latin quotes in an empty paragraph leave « » with the caret after the space', () => {
    editor = testEditor('<p></p>');
    editor.commands.setTextSelection(1);
    insertLatinQuotes(editor);
    editor.commands.insertContent('x');
    expect(editor.getHTML()).toBe('<p>« x»</p>');
  });

  it('the selection handed to the lexicon has a space between blocks and is trimmed', () => {
    editor = testEditor('<p>uno dos </p><p>tres</p>');
    editor.commands.setTextSelection({ from: 5, to: 14 });
    expect(selectedText(editor)).toBe('dos tres');
  });
});

import { describe, expect, it } from 'vitest';
import { chapterBodyXhtml } from './xhtml';

describe('chapter HTML as XHTML 1.1 body content', () => {
  it.each([
    [
      'text and inline markup straight in the body go into a paragraph',
      'suelto <em>así</em><p>b</p>',
      ['<p>suelto <em>así</em></p>', '<p>b</p>'],
    ],
    [
      'underline and strike become styled spans; breaks and rules are closed',
      '<p><u>a</u><br><s>b</s></p><hr>',
      [
        '<p><span style="text-decoration: underline;">a</span><br/><span style="text-decoration: line-through;">b</span></p>',
        '<hr/>',
      ],
    ],
    [
      'handlers, pictures, unknown attributes and link targets are left out',
      '<p onclick="x()" data-a="1" style="color: red; text-align: right">a<img src="x" onerror="y()"><a href="https://e.org/" target="_blank">b</a></p>',
      ['<p style="text-align: right;">a<a href="https://e.org/">b</a></p>'],
    ],
    [
      'links that lead nowhere outside the book keep only their text',
      '<p><a href="#n">a</a><a href="capitulo2.html">b</a><a href="javascript:x()">c</a><a href="mailto:ana@e.org">d</a></p>',
      ['<p>abc<a href="mailto:ana@e.org">d</a></p>'],
    ],
    [
      'a list holds only items and a quotation only blocks',
      '<ul>x<li>a</li></ul><ul></ul><blockquote>c<p>d</p></blockquote>',
      ['<ul>', '  <li>x</li>', '  <li>a</li>', '</ul>', '<blockquote>', '  <p>c</p>', '  <p>d</p>', '</blockquote>'],
    ],
    [
      'text keeps its characters: entities as characters, XML specials escaped, forbidden controls dropped',
      '<pre>a &lt; b &amp;&amp; c\u0007\n&eacute;</pre>',
      ['<pre>a &lt; b &amp;&amp; c\né</pre>'],
    ],
    [
      'blocks inside inline markup are set apart by breaks',
      '<h2><span><p>a</p>b</span></h2>',
      ['<h2><span>a<br/>b</span></h2>'],
    ],
  ])('%s', (_, html, expected) => {
    expect(chapterBodyXhtml(html)).toEqual(expected);
  });
});

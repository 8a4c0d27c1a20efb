import { describe, expect, it } from 'vitest';
import { parsedParagraphs } from './htmlToParagraphs';
import { simpleParagraphs } from './simpleHtml';

// The quick reading must give what the browser's parser gives, or step aside (null).
const agrees = (html: string) => {
  const quick = simpleParagraphs(html);
  if (quick !== null) expect(quick, html).toEqual(parsedParagraphs(html));
  return quick !== null;
};

describe('the quick reading of simple chapter HTML', () => {
  it.each([
    ['<p>Había una <strong>vez</strong> un <em>faro</em>.</p><p>Segundo<br>con salto.</p>', true],
    ['<h2>Título</h2><ul><li><p>uno</p></li><li>dos</li></ul><blockquote><p>cita</p></blockquote>', true],
    ['<p>a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos; f&nbsp;g &#8212; &#x1F600; Tom & Jerry 3 < 4</p>', true],
    ['uno<br>dos<BR/>tres', true],
    ['  \n <p class="x" style=\'text-align: center\' data-a=b>  dos  </p>\n<p> </p>', true],
    ['<p title="a > b">texto</p>', true],
    ['<p>עברית ومرحبا 中文 🙂</p><p>\u0007control</p>', true],
    ['<p>a<div>b</div>c</p>', true],
    // Left to the parser: each of these is read in its own way.
    ['<p>a &iquest; b</p>', false],
    ['<p>&#128;</p>', false],
    ['<p>a</div>b</p>', false],
    ['<p>a<!-- nota -->b</p>', false],
    ['<table><tr>a<td>b</td></tr></table>', false],
    ['<pre>\nlinea</pre>', false],
    ['<p>a<script>b()</script></p>', false],
    ['<p>uno\r\ndos</p>', false],
    ['<p>a</br>b</p>', false],
    ['<p title="sin cierre>texto</p>', false],
    ['<p>&constructor;</p>', false],
    ['<b>a<i>b</b>c</i>', false],
  ])('%s', (html, quick) => {
    expect(agrees(html)).toBe(quick);
  });

  it('agrees with the parser on a thousand documents made of the pieces chapters hold', () => {
    const pieces = [
      '<p>',
      '</p>',
      '<div>',
      '</div>',
      '<br>',
      '<br/>',
      '<strong>',
      '</strong>',
      '<em>',
      '</em>',
      '<li>',
      '</li>',
      '<ul>',
      '</ul>',
      '<h1>',
      '</h1>',
      '<hr>',
      '<span class="a">',
      '</span>',
      'texto',
      ' ',
      '\n',
      '&amp;',
      '&nbsp;',
      '&#233;',
      '<',
      '>',
      '&',
      'ñ',
      '🙂',
      '<p style="x">',
      '<a href="https://a.b/?x=1&y=2">',
      '</a>',
    ];
    let seed = 7;
    const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648), seed / 2147483648);
    let quick = 0;
    for (let d = 0; d < 1000; d += 1) {
      let html = '';
      for (let k = Math.floor(random() * 30); k > 0; k -= 1) html += pieces[Math.floor(random() * pieces.length)];
      if (agrees(html)) quick += 1;
    }
    // Enough of them are simple for the comparison to mean something.
    expect(quick).toBeGreaterThan(100);
  });
});

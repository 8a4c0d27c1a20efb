import { describe, expect, it } from 'vitest';
import { htmlToParagraphs } from './htmlToParagraphs';

describe('htmlToParagraphs', () => {
  it.each([
    ['a div holding paragraphs gives each text once', '<div><p>uno</p><p>dos</p></div>', ['uno', 'dos']],
    [
      'text beside blocks in a div keeps its place',
      '<div>antes<p>medio</p>después</div>',
      ['antes', 'medio', 'después'],
    ],
    ['a line break is a break inside its paragraph', '<p>uno<br>dos</p>', ['uno\ndos']],
    ['a trailing break adds nothing', '<p>uno<br></p>', ['uno']],
    ['headings of every level', '<h1>a</h1><h4>b</h4><h5>c</h5><h6>d</h6>', ['a', 'b', 'c', 'd']],
    ['list items without paragraphs', '<ul><li>uno</li><li>dos</li></ul>', ['uno', 'dos']],
    ['list items holding paragraphs', '<ol><li><p>uno</p></li><li><p>dos</p></li></ol>', ['uno', 'dos']],
    ['a code block keeps its lines', '<pre><code>let a = 1;\nlet b = 2;</code></pre>', ['let a = 1;\nlet b = 2;']],
    ['a quotation without paragraph', '<blockquote>cita</blockquote><p>fin</p>', ['cita', 'fin']],
    ['a quotation with paragraphs', '<blockquote><p>uno</p><p>dos</p></blockquote>', ['uno', 'dos']],
    ['bare text with two breaks gives three paragraphs', 'uno<br>dos<BR/>tres', ['uno', 'dos', 'tres']],
    [
      'entities are decoded and inline markup removed',
      '<p>&iquest;Qu&eacute;? <b>a&amp;b</b> &lt;c&gt; &#8212;</p>',
      ['¿Qué? a&b <c> —'],
    ],
    ['blank paragraphs are dropped, kept ones are not trimmed', '<p> </p><p>&nbsp;</p><p>  dos  </p>', ['  dos  ']],
    ['empty or missing HTML', '', []],
    ['scripts and styles contribute no text', '<p>a<script>b()</script><style>p{}</style></p>', ['a']],
  ])('%s', (_, html, expected) => {
    expect(htmlToParagraphs(html)).toEqual(expected);
  });
});

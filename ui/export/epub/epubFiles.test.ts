// The EPUB files read back with zipinfo and checked by epubcheck.
import { describe, expect, it, vi } from 'vitest';
import { downloadMock, takeFiles } from '../testing/downloads';
import { epubcheck, tool, writeTemp } from '../testing/tools';
import { exportNovelAsEpub } from './novelEpub';

vi.mock('../common/download', () => downloadMock());

async function exported(run: () => Promise<unknown>) {
  const result = await run();
  const [file] = await takeFiles();
  return { result, name: file!.name, type: file!.type, file: writeTemp(file!.name, file!.bytes) };
}

async function entries(file: string): Promise<string[][]> {
  const { stdout } = await tool('zipinfo', ['-l', file]);
  return stdout
    .split('\n')
    .filter((line) => /^[-d][rwx-]{6,9}\s/.test(line))
    .map((line) => {
      const parts = line.trim().split(/\s+/);
      return [parts.at(-1)!, parts[6]!, parts[0]![0]!];
    });
}

const unzip = async (file: string, entry: string) => (await tool('unzip', ['-p', file, entry])).stdout;

const RICH_CHAPTER = [
  '<p style="text-align: center">Centrado <u>subrayado</u> y <s>tachado</s>\u0001.</p>',
  '<h4>Cuarto nivel</h4>',
  '<pre><code class="language-js">let a = 1 &lt; 2;\nreturn a;</code></pre>',
  '<ul><li><p>uno</p></li><li>dos</li></ul>',
  '<blockquote>cita suelta<p>cita en párrafo</p></blockquote>',
  '<p><a href="https://ejemplo.org/a?b=1&amp;c=2" target="_blank" rel="noopener noreferrer nofollow">enlace</a>',
  ' y <a href="javascript:alert(1)">falso</a> uno<br>dos</p>',
  'texto suelto <em>en el cuerpo</em>',
  '<p data-x="1" onclick="x()">&nbsp;&copy; <img src="https://ejemplo.org/x.png" onerror="window.flag = 1"></p>',
  '<hr><div><section><h1>Sección</h1></section></div>',
].join('');

describe('the EPUB file', { timeout: 60_000 }, () => {
  it('stores its entries uncompressed in order, the mimetype first, and numbers the navigation points', async () => {
    const chapters = [1, 2, 3].map((n) => ({ title: `Capítulo ${n}`, content: `<p>Texto ${n}</p>`, order_index: n }));
    const { result, name, type, file } = await exported(() =>
      exportNovelAsEpub({ title: 'El  viaje', description: null, image: null }, chapters.reverse()),
    );
    expect(result).toBe(true);
    expect(name).toBe('El_viaje.epub');
    expect(type).toBe('application/epub+zip');
    expect(await entries(file)).toEqual(
      [
        'mimetype',
        'META-INF/',
        'META-INF/container.xml',
        'OEBPS/',
        'OEBPS/Styles/',
        'OEBPS/Styles/style.css',
        'OEBPS/Text/',
        'OEBPS/Text/titlepage.xhtml',
        'OEBPS/Text/chapter1.xhtml',
        'OEBPS/Text/chapter2.xhtml',
        'OEBPS/Text/chapter3.xhtml',
        'OEBPS/content.opf',
        'OEBPS/toc.ncx',
      ].map((entry) => [entry, 'stor', entry.endsWith('/') ? 'd' : '-']),
    );
    expect(await unzip(file, 'mimetype')).toBe('application/epub+zip');
    const ncx = await unzip(file, 'OEBPS/toc.ncx');
    expect([...ncx.matchAll(/playOrder="(\d+)"/g)].map((m) => m[1])).toEqual(['1', '2', '3', '4']);
    expect([...ncx.matchAll(/<text>(.*)<\/text>/g)].map((m) => m[1])).toEqual([
      'El  viaje',
      'Cubierta',
      'Capítulo 1',
      'Capítulo 2',
      'Capítulo 3',
    ]);
    expect(await unzip(file, 'OEBPS/content.opf')).toContain('<dc:description></dc:description>');
    expect(await epubcheck(file)).toBe('0');
  });

  it('passes epubcheck for a chapter full of markup and a title with XML characters', async () => {
    const { file } = await exported(() =>
      exportNovelAsEpub({ id: 4, title: 'Tom & Jerry <vuelven> "ya"', description: 'Risas & <llantos>' }, [
        { title: 'Todo <junto> & más', content: RICH_CHAPTER },
        { title: 'Vacío', content: '' },
      ]),
    );
    expect(await epubcheck(file)).toBe('0');
    const page = await unzip(file, 'OEBPS/Text/chapter1.xhtml');
    expect(page).toContain('<title>Todo &lt;junto&gt; &amp; más</title>');
    expect(page).toContain('<span style="text-decoration: underline;">subrayado</span>');
    expect(page).toContain('<span style="text-decoration: line-through;">tachado</span>.');
    expect(page).toContain('uno<br/>dos');
    expect(page).toContain('<p>texto suelto <em>en el cuerpo</em></p>');
    expect(page).toContain('<a href="https://ejemplo.org/a?b=1&amp;c=2">enlace</a> y falso');
    expect(page).toContain('\u00a0©');
    expect(page).not.toMatch(/onerror|onclick|data-x|<img|javascript|target=/);
    expect(page).not.toContain('\u0001');
  });
});

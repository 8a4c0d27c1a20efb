// The text files inside the e-book: container, style sheet, pages, package
// document and navigation file.

import { escapeXml as x } from '../common/xmlText';

export interface BookInfo {
  id: string;
  title: string;
  description: string;
  date: string;
  cover?: { file: string; mime: string };
  chapters: readonly { title: string; body: readonly string[] }[];
}

const XHTML_DOCTYPE =
  '<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.1//EN" "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd">';
const NCX_DOCTYPE =
  '<!DOCTYPE ncx PUBLIC "-//NISO//DTD ncx 2005-1//EN" "http://www.daisy.org/z3986/2005/ncx-2005-1.dtd">';

const lines = (...parts: (string | readonly string[])[]) => parts.flat().join('\n') + '\n';
const indent = (depth: number, items: readonly string[]) => items.map((line) => '  '.repeat(depth) + line);

export const containerXml = lines(
  '<?xml version="1.0" encoding="UTF-8"?>',
  '<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">',
  '  <rootfiles>',
  '    <rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/>',
  '  </rootfiles>',
  '</container>',
);

export const styleCss = lines(
  '',
  "body { font-family: 'Times New Roman', serif; margin: 1em; }",
  'h1 { text-align: center; page-break-before: always; }',
  'h2 { text-align: center; margin-top: 2em; }',
  'p { text-indent: 1.5em; margin-bottom: 0.5em; line-height: 1.5; }',
  '.center { text-align: center; }',
);

function page(title: string, body: readonly string[]): string {
  return lines(
    '<?xml version="1.0" encoding="utf-8"?>',
    XHTML_DOCTYPE,
    '<html xmlns="http://www.w3.org/1999/xhtml">',
    '  <head>',
    `    <title>${x(title)}</title>`,
    '    <link href="../Styles/style.css" rel="stylesheet" type="text/css"/>',
    '  </head>',
    '  <body>',
    indent(2, body),
    '  </body>',
    '</html>',
  );
}

export function titlePage(book: BookInfo): string {
  const cover = book.cover
    ? [
        '  <div class="center">',
        `    <img src="../Images/${book.cover.file}" alt="Portada" style="max-width: 100%; height: auto;"/>`,
        '  </div>',
      ]
    : [];
  return page(book.title, ['<div class="center">', ...cover, `  <h1>${x(book.title)}</h1>`, '</div>']);
}

export function chapterPage(chapter: BookInfo['chapters'][number]): string {
  return page(chapter.title, [`<h2>${x(chapter.title)}</h2>`, ...chapter.body]);
}

export function contentOpf(book: BookInfo): string {
  const chapterItems = book.chapters.map(
    (_, i) => `<item id="chapter${i + 1}" href="Text/chapter${i + 1}.xhtml" media-type="application/xhtml+xml"/>`,
  );
  return lines(
    '<?xml version="1.0" encoding="utf-8"?>',
    '<package xmlns="http://www.idpf.org/2007/opf" unique-identifier="BookId" version="2.0">',
    '  <metadata xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:opf="http://www.idpf.org/2007/opf">',
    indent(2, [
      `<dc:identifier id="BookId">${x(book.id)}</dc:identifier>`,
      `<dc:title>${x(book.title)}</dc:title>`,
      `<dc:description>${x(book.description)}</dc:description>`,
      '<dc:language>es</dc:language>',
      '<dc:creator opf:role="aut">Escritor Anónimo</dc:creator>',
      `<dc:date>${x(book.date)}</dc:date>`,
    ]),
    '  </metadata>',
    '  <manifest>',
    indent(2, [
      '<item id="style" href="Styles/style.css" media-type="text/css"/>',
      '<item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>',
      '<item id="titlepage" href="Text/titlepage.xhtml" media-type="application/xhtml+xml"/>',
      ...(book.cover
        ? [`<item id="cover-image" href="Images/${book.cover.file}" media-type="${book.cover.mime}"/>`]
        : []),
      ...chapterItems,
    ]),
    '  </manifest>',
    '  <spine toc="ncx">',
    indent(2, ['<itemref idref="titlepage"/>', ...book.chapters.map((_, i) => `<itemref idref="chapter${i + 1}"/>`)]),
    '  </spine>',
    '</package>',
  );
}

function navPoint(order: number, label: string, src: string): string[] {
  return [
    `<navPoint id="navPoint-${order}" playOrder="${order}">`,
    '  <navLabel>',
    `    <text>${x(label)}</text>`,
    '  </navLabel>',
    `  <content src="${src}"/>`,
    '</navPoint>',
  ];
}

export function tocNcx(book: BookInfo): string {
  return lines(
    '<?xml version="1.0" encoding="UTF-8"?>',
    NCX_DOCTYPE,
    '<ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1">',
    '  <head>',
    indent(2, [
      `<meta name="dtb:uid" content="${x(book.id)}"/>`,
      '<meta name="dtb:depth" content="1"/>',
      '<meta name="dtb:totalPageCount" content="0"/>',
      '<meta name="dtb:maxPageNumber" content="0"/>',
    ]),
    '  </head>',
    '  <docTitle>',
    `    <text>${x(book.title)}</text>`,
    '  </docTitle>',
    '  <navMap>',
    indent(2, [
      ...navPoint(1, 'Cubierta', 'Text/titlepage.xhtml'),
      ...book.chapters.flatMap((chapter, i) => navPoint(i + 2, chapter.title, `Text/chapter${i + 1}.xhtml`)),
    ]),
    '  </navMap>',
    '</ncx>',
  );
}

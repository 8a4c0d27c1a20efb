// The EPUB 2 e-book of a novel: a ZIP archive whose entries are all stored
// uncompressed, the mimetype first, each folder entry just before its first file.

import { strToU8, zipSync, type Zippable } from 'fflate';
import { logFailure } from '../../data/failure';
import { readCover } from '../common/cover';
import { saveFile } from '../common/download';
import { baseFileName } from '../common/fileName';
import { chaptersInOrder } from '../common/storedChapters';
import { pageYielder } from '../common/yieldToPage';
import type { ChapterSource, ExportNovel, NovelExportSettings } from '../types';
import { novelBookId } from './bookId';
import { chapterPage, containerXml, contentOpf, styleCss, titlePage, tocNcx, type BookInfo } from './documents';
import { chapterBodyXhtml } from './xhtml';

const encoder = new TextEncoder();

/** External attributes of a folder entry (MS-DOS directory bit). */
const MSDOS_FOLDER = 0x10;

/** Adds a file, writing each of its folders' entries first when they are not there yet. */
function addEntry(archive: Zippable, path: string, data: Uint8Array | string): void {
  const parts = path.split('/');
  for (let i = 1; i < parts.length; i += 1) {
    const folder = `${parts.slice(0, i).join('/')}/`;
    if (!(folder in archive)) archive[folder] = [new Uint8Array(0), { attrs: MSDOS_FOLDER }];
  }
  archive[path] = typeof data === 'string' ? strToU8(data) : data;
}

export async function exportNovelAsEpub(
  novel: ExportNovel,
  chapters: ChapterSource,
  includeCover = true,
  settings: Pick<NovelExportSettings, 'onCoverSkipped' | 'signal'> = {},
): Promise<boolean> {
  let bytes: Uint8Array;
  try {
    const pause = pageYielder(settings.signal);
    const archive: Zippable = {};
    addEntry(archive, 'mimetype', 'application/epub+zip');
    addEntry(archive, 'META-INF/container.xml', containerXml);
    addEntry(archive, 'OEBPS/Styles/style.css', styleCss);

    const book: BookInfo = {
      id: await novelBookId(novel),
      title: novel.title,
      description: novel.description ?? '',
      date: new Date().toISOString(),
      chapters: [],
    };

    if (includeCover && novel.image) {
      const cover = await readCover(novel.image);
      if (cover) {
        book.cover = { file: `cover.${cover.extension}`, mime: cover.mime };
        addEntry(archive, `OEBPS/Images/${book.cover.file}`, cover.bytes);
      } else {
        logFailure('EPUB Cover error', novel.image);
        settings.onCoverSkipped?.();
      }
    }

    // Each chapter's page is written and encoded in turn, the page drawing between.
    // The package document and the navigation file need only the titles.
    const pages: Uint8Array[] = [];
    const titles: BookInfo['chapters'][number][] = [];
    for await (const chapter of chaptersInOrder(chapters)) {
      const page = { title: chapter.title ?? '', body: chapterBodyXhtml(chapter.content) };
      titles.push({ title: page.title, body: [] });
      pages.push(encoder.encode(chapterPage(page)));
      await pause();
    }
    book.chapters = titles;

    addEntry(archive, 'OEBPS/Text/titlepage.xhtml', titlePage(book));
    pages.forEach((page, i) => addEntry(archive, `OEBPS/Text/chapter${i + 1}.xhtml`, page));
    addEntry(archive, 'OEBPS/content.opf', contentOpf(book));
    addEntry(archive, 'OEBPS/toc.ncx', tocNcx(book));

    bytes = zipSync(archive, { level: 0 });
  } catch (error) {
    logFailure('EPUB Export Error:', error);
    return false;
  }
  // A file the downloads folder refuses reaches the caller, which names the folder.
  const name = `${baseFileName(novel.title)}.epub`;
  await saveFile(new Blob([bytes as BlobPart], { type: 'application/epub+zip' }), name, settings.signal);
  return true;
}

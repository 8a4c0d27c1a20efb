// The EPUB 2 e-book of a novel: a ZIP archive whose entries are all stored
// uncompressed, the mimetype first, each folder entry just before its first file.

import { logFailure } from '../../data/failure';
import { readCover } from '../common/cover';
import { saveFile } from '../common/download';
import { baseFileName } from '../common/fileName';
import { chaptersInOrder } from '../common/storedChapters';
import { MSDOS_FOLDER, StoredZip } from '../common/storedZip';
import { pageYielder } from '../common/yieldToPage';
import type { ChapterSource, ExportNovel, NovelExportSettings } from '../types';
import { novelBookId } from './bookId';
import { chapterPage, containerXml, contentOpf, styleCss, titlePage, tocNcx, type BookInfo } from './documents';
import { chapterBodyXhtml } from './xhtml';

const encoder = new TextEncoder();

/** The archive's entries, each folder's entry written just before its first file. */
class Entries {
  private readonly zip: StoredZip;
  private readonly folders = new Set<string>();

  constructor(when: Date) {
    this.zip = new StoredZip(when);
  }

  add(path: string, data: Uint8Array | string): void {
    const parts = path.split('/');
    for (let i = 1; i < parts.length; i += 1) {
      const folder = `${parts.slice(0, i).join('/')}/`;
      if (this.folders.has(folder)) continue;
      this.folders.add(folder);
      this.zip.add(folder, new Uint8Array(0), MSDOS_FOLDER);
    }
    this.zip.add(path, typeof data === 'string' ? encoder.encode(data) : data);
  }

  file(): Blob {
    return this.zip.file('application/epub+zip');
  }
}

export async function exportNovelAsEpub(
  novel: ExportNovel,
  chapters: ChapterSource,
  includeCover = true,
  settings: Pick<NovelExportSettings, 'onCoverSkipped' | 'signal'> = {},
): Promise<boolean> {
  let file: Blob;
  try {
    const pause = pageYielder(settings.signal);
    const now = new Date();
    const archive = new Entries(now);
    archive.add('mimetype', 'application/epub+zip');
    archive.add('META-INF/container.xml', containerXml);
    archive.add('OEBPS/Styles/style.css', styleCss);

    const book: BookInfo = {
      id: await novelBookId(novel),
      title: novel.title,
      description: novel.description ?? '',
      date: now.toISOString(),
      chapters: [],
    };

    if (includeCover && novel.image) {
      const cover = await readCover(novel.image);
      if (cover) {
        book.cover = { file: `cover.${cover.extension}`, mime: cover.mime };
        archive.add(`OEBPS/Images/${book.cover.file}`, cover.bytes);
      } else {
        logFailure('EPUB Cover error', novel.image);
        settings.onCoverSkipped?.();
      }
    }
    archive.add('OEBPS/Text/titlepage.xhtml', titlePage(book));

    // Each chapter's page is written, encoded and added in turn, the page drawing between.
    // The package document and the navigation file need only the titles.
    const titles: BookInfo['chapters'][number][] = [];
    for await (const chapter of chaptersInOrder(chapters)) {
      const page = { title: chapter.title ?? '', body: chapterBodyXhtml(chapter.content) };
      titles.push({ title: page.title, body: [] });
      archive.add(`OEBPS/Text/chapter${titles.length}.xhtml`, chapterPage(page));
      await pause();
    }
    book.chapters = titles;

    archive.add('OEBPS/content.opf', contentOpf(book));
    archive.add('OEBPS/toc.ncx', tocNcx(book));
    file = archive.file();
  } catch (error) {
    logFailure('EPUB Export Error:', error);
    return false;
  }
  // A file the downloads folder refuses reaches the caller, which names the folder.
  await saveFile(file, `${baseFileName(novel.title)}.epub`, settings.signal);
  return true;
}

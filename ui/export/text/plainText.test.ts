import { describe, expect, it, vi } from 'vitest';
import { downloadMock, takeFiles } from '../testing/downloads';
import { exportNovelAsMarkdown, exportNovelAsTXT } from './plainText';

vi.mock('../common/download', () => downloadMock());

const decode = (bytes: Uint8Array) => new TextDecoder('utf-8', { ignoreBOM: true }).decode(bytes);

describe('plain text and Markdown files', () => {
  it('writes the title, then each chapter in order with its paragraphs, as UTF-8 without a byte-order mark', async () => {
    const chapters = [
      { title: 'la partida', content: '<p>Ñandú y straße.</p><p>Segundo párrafo.</p>', order_index: 2, id: 7 },
      { title: 'vacío', content: '', order_index: 3, id: 8 },
      { title: 'el inicio', content: 'una<br>dos<br>tres', order_index: 1, id: 9 },
    ];
    expect(await exportNovelAsTXT({ title: 'El  último   viaje', description: 'no va' }, chapters)).toBe(true);
    const [file] = await takeFiles();
    expect(file!.name).toBe('El_último_viaje.txt');
    expect(file!.type).toBe('text/plain;charset=utf-8');
    expect(Array.from(file!.bytes.slice(0, 3))).not.toEqual([0xef, 0xbb, 0xbf]);
    expect(decode(file!.bytes)).toBe(
      'EL  ÚLTIMO   VIAJE\n\n' +
        '\n\n--- EL INICIO ---\n\nuna\n\ndos\n\ntres' +
        '\n\n--- LA PARTIDA ---\n\nÑandú y straße.\n\nSegundo párrafo.' +
        '\n\n--- VACÍO ---\n\n',
    );

    // The stored chapters, read while the file is made, arrive in order and give the same bytes.
    async function* inOrder() {
      for (const i of [2, 0, 1]) yield chapters[i]!;
    }
    await exportNovelAsTXT({ title: 'El  último   viaje' }, inOrder());
    const [streamed] = await takeFiles();
    expect(streamed!.bytes).toEqual(file!.bytes);
  });

  it('writes Markdown with the description in italics, and nothing for a missing one', async () => {
    const chapters = [{ title: 'Uno', content: '<p>a *b* c</p><h4>d</h4>' }];
    await exportNovelAsMarkdown({ title: 'El viaje', description: 'Una historia' }, chapters);
    await exportNovelAsMarkdown({ title: 'El viaje', description: null }, chapters);
    const [withDescription, without] = await takeFiles();
    expect(withDescription!.name).toBe('El_viaje.md');
    expect(withDescription!.type).toBe('text/markdown;charset=utf-8');
    expect(decode(withDescription!.bytes)).toBe('# El viaje\n\n*Una historia*\n\n\n\n## Uno\n\na *b* c\n\nd');
    expect(decode(without!.bytes)).toBe('# El viaje\n\n\n\n## Uno\n\na *b* c\n\nd');
  });
});

import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { dataUrlExtension, pictureMimeType } from './dataUrl';
import { loadLocalPicture, recoverableRemainder } from './localPicture';
import { saveCharacterImage, saveNovelCover, saveUserAvatar } from './pictureStore';

const DOCS = '/home/ana/Documents';

/** A stand-in for the host's file and path services over an in-memory Documents folder. */
function fakeHost() {
  const files = new Map<string, Uint8Array>();
  const folders = new Set<string>();
  const join = (parts: string[]) => {
    const out: string[] = [];
    for (const piece of parts.join('/').split('/')) {
      if (piece === '' || piece === '.') continue;
      if (piece === '..') out.pop();
      else out.push(piece);
    }
    return (parts[0]?.startsWith('/') ? '/' : '') + out.join('/');
  };
  const underDocs = (path: string, base?: number) => (base === 6 ? `${DOCS}/${path}` : path);
  // The fake answers every command of the file and path services, each with its own argument shape.
  // eslint-disable-next-line @typescript-eslint/no-explicit-any
  const invoke = vi.fn(async (cmd: string, args: any, options?: { headers?: Record<string, string> }) => {
    switch (cmd) {
      case 'plugin:path|resolve_directory':
        return DOCS;
      case 'plugin:path|join':
        return join(args.paths);
      case 'plugin:fs|exists': {
        const path = underDocs(args.path, args.options.baseDir);
        return folders.has(path) || files.has(path);
      }
      case 'plugin:fs|mkdir':
        folders.add(underDocs(args.path, args.options.baseDir));
        return null;
      case 'plugin:fs|write_file': {
        const base = JSON.parse(options!.headers!.options!).baseDir as number;
        files.set(underDocs(decodeURIComponent(options!.headers!.path!), base), args as Uint8Array);
        return null;
      }
      case 'plugin:fs|read_file': {
        const bytes = files.get(args.path);
        if (!bytes) throw `failed to open file at path: ${args.path} with error: No such file or directory`;
        return bytes.buffer;
      }
      default:
        throw `unexpected command ${cmd}`;
    }
  });
  window.__QUILLMERE__ = { invoke } as unknown as HostBridge;
  return { files, folders, invoke };
}

const PNG = 'data:image/png;base64,iVBORw0KGgo=';
const SVG = `data:image/svg+xml;base64,${btoa('<svg xmlns="http://www.w3.org/2000/svg"/>')}`;

let madeBlobs: Blob[];

beforeEach(() => {
  madeBlobs = [];
  URL.createObjectURL = (blob: Blob) => {
    madeBlobs.push(blob);
    return `blob:test/${madeBlobs.length}`;
  };
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});

afterEach(() => {
  delete window.__QUILLMERE__;
  vi.restoreAllMocks();
});

describe('picture names and types', () => {
  it.each([
    ['data:image/JPEG;base64,AAAA', 'jpg'],
    ['data:image/jpg;base64,AAAA', 'jpg'],
    ['data:image/webp;base64,AAAA', 'webp'],
    ['data:image/svg+xml;base64,AAAA', 'svg+xml'],
    ['data:image/gif;base64,AAAA', 'gif'],
    ['no header at all', 'jpg'],
  ])('%s is stored as .%s', (dataUrl, extension) => {
    expect(dataUrlExtension(dataUrl)).toBe(extension);
  });

  it.each([
    ['/d/Quillmere/novels/1/cover_1.svg+xml', 'image/svg+xml'],
    ['C:\\Users\\a\\Documents\\Quillmere\\user\\avatar_1.JPG', 'image/jpeg'],
    ['/d/Quillmere/x/picture_1.webp', 'image/webp'],
    ['/d/Quillmere/x/noextension', ''],
  ])('%s is read as %j', (path, type) => {
    expect(pictureMimeType(path)).toBe(type);
  });
});

describe('saving pictures', () => {
  it('creates the folder, writes the decoded bytes and returns the absolute path', async () => {
    const { files, folders } = fakeHost();
    const path = await saveNovelCover(7, PNG);
    expect(folders).toContain(`${DOCS}/Quillmere/novels/7`);
    expect(path).toMatch(new RegExp(`^${DOCS}/Quillmere/novels/7/cover_\\d+\\.png$`));
    expect([...files.get(path)!]).toEqual([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  });

  it('never gives two pictures saved in the same millisecond the same file', async () => {
    const { files } = fakeHost();
    vi.spyOn(Date, 'now').mockReturnValue(1_700_000_000_000);
    const paths = await Promise.all([saveUserAvatar(PNG), saveUserAvatar(PNG), saveUserAvatar(PNG)]);
    expect(new Set(paths).size).toBe(3);
    expect(files.size).toBe(3);
  });

  it('reduces outside folder and base names to safe characters', async () => {
    fakeHost();
    const path = await saveCharacterImage('../../etc', 'a/b\\c..d e', PNG);
    expect(path).toMatch(new RegExp(`^${DOCS}/Quillmere/novels/______etc/characters/a_b_c__d_e_\\d+\\.png$`));
  });

  it('writes nothing when the data URL does not hold a picture, whatever its header says', async () => {
    const { files, folders, invoke } = fakeHost();
    const text = `data:image/png;base64,${btoa('Capitulo 1. Erase una vez.')}`;
    await expect(saveUserAvatar(text)).rejects.toThrow('no es una imagen');
    expect(console.error).toHaveBeenCalledWith('Failed to save user avatar:', expect.any(Error));
    expect([files.size, folders.size, invoke.mock.calls.length]).toEqual([0, 0, 0]);
  });

  it('logs its own text and passes the host error on', async () => {
    const { invoke } = fakeHost();
    invoke.mockRejectedValueOnce('forbidden path: /x');
    await expect(saveNovelCover(1, PNG)).rejects.toBe('forbidden path: /x');
    expect(console.error).toHaveBeenCalledWith('Failed to save novel cover:', 'forbidden path: /x');
  });
});

describe('showing stored pictures', () => {
  it('gives an SVG file its type so that it can show', async () => {
    const { files } = fakeHost();
    files.set(`${DOCS}/Quillmere/novels/1/cover_5.svg+xml`, new Uint8Array([60]));
    expect(await loadLocalPicture(`${DOCS}/Quillmere/novels/1/cover_5.svg+xml`)).toBe('blob:test/1');
    expect(madeBlobs[0]!.type).toBe('image/svg+xml');
    await saveNovelCover(2, SVG).then(loadLocalPicture);
    expect(madeBlobs[1]!.type).toBe('image/svg+xml');
  });

  it('finds a picture whose Documents folder has moved under the current one', async () => {
    const { files } = fakeHost();
    files.set(`${DOCS}/Quillmere/novels/3/cover_1.jpg`, new Uint8Array([1]));
    expect(await loadLocalPicture('C:\\Users\\old\\Documents\\Quillmere\\novels\\3\\cover_1.jpg')).toBe('blob:test/1');
    expect(console.warn).toHaveBeenCalledWith(
      'Attempting to recover image path:',
      `${DOCS}/Quillmere/novels/3/cover_1.jpg`,
    );
  });

  it.each([
    ['/old/Pictures/cover_1.jpg'],
    ['/old/Documents/Quillmere/../../secret.png'],
    ['/old/Documents/Quillmere/novels/3/missing.jpg'],
  ])('shows nothing for %s', async (stored) => {
    fakeHost();
    expect(await loadLocalPicture(stored)).toBeNull();
  });

  it('refuses a remainder that climbs out of the product folder', () => {
    expect(recoverableRemainder('D:\\x\\Quillmere\\novels\\..\\..\\a.png')).toBeNull();
    expect(recoverableRemainder('/x/Quillmere/novels/3/a..b.png')).toBe('/novels/3/a..b.png');
  });
});

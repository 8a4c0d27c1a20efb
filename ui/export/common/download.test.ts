import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DOWNLOAD_START_LIMIT_MS, DownloadError, downloadFailureMessage, saveFile } from './download';

type Report = Parameters<NonNullable<HostBridge['watchDownload']>>[1];

/** A host bridge that answers each download with the given reports, in order. */
function hostReporting(...outcomes: ('started' | 'finished' | 'failed')[]) {
  const clicked: string[] = [];
  let watcher: { url: string; onReport: Report } | null = null;
  const watchDownload = vi.fn((url: string, onReport: Report) => {
    watcher = { url, onReport };
    return () => (watcher = null);
  });
  window.__QUILLMERE__ = { watchDownload } as unknown as HostBridge;
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
    clicked.push(this.download);
    const watched = watcher;
    for (const outcome of outcomes) {
      setTimeout(() =>
        watched?.onReport({
          url: watched.url,
          outcome,
          folder: '/home/ana/Descargas',
          path: `/home/ana/Descargas/${this.download}`,
          error: outcome === 'failed' ? 'Permission denied' : undefined,
        }),
      );
    }
  });
  return { clicked };
}

beforeEach(() => {
  URL.createObjectURL = vi.fn(() => 'blob:quillmere://localhost/1');
  URL.revokeObjectURL = vi.fn();
});

afterEach(() => {
  delete window.__QUILLMERE__;
  vi.restoreAllMocks();
  vi.useRealTimers();
});

const file = new Blob(['texto']);

describe('handing a file to the download', () => {
  it('resolves once the host has written it', async () => {
    const { clicked } = hostReporting('started', 'finished');
    await expect(saveFile(file, 'El_viaje.txt')).resolves.toBeUndefined();
    expect(clicked).toEqual(['El_viaje.txt']);
    expect(URL.revokeObjectURL).toHaveBeenCalledWith('blob:quillmere://localhost/1');
  });

  it.each([
    ['fails after it started', ['started', 'failed'] as const],
    ['fails before it started', ['failed'] as const],
  ])('rejects naming the folder when the download %s', async (_, outcomes) => {
    hostReporting(...outcomes);
    const error = await saveFile(file, 'El_viaje.txt').catch((e: unknown) => e);
    expect(error).toBeInstanceOf(DownloadError);
    expect((error as DownloadError).message).toBe(
      'could not save El_viaje.txt in /home/ana/Descargas: Permission denied',
    );
    expect(downloadFailureMessage(error)).toBe(
      'No se pudo guardar el archivo en la carpeta /home/ana/Descargas. Comprueba que la carpeta exista y se pueda escribir en ella.',
    );
  });

  it('gives up when the download never starts', async () => {
    vi.useFakeTimers();
    hostReporting();
    const saved = saveFile(file, 'El_viaje.txt').catch((e: unknown) => e);
    await vi.advanceTimersByTimeAsync(DOWNLOAD_START_LIMIT_MS);
    expect(downloadFailureMessage(await saved)).toContain('la carpeta de descargas');
  });

  it('hands nothing over once the export was cancelled', async () => {
    const { clicked } = hostReporting('started', 'finished');
    const controller = new AbortController();
    controller.abort(new DOMException('cerrado', 'AbortError'));
    await expect(saveFile(file, 'El_viaje.txt', controller.signal)).rejects.toThrow('cerrado');
    expect(clicked).toEqual([]);
  });

  it('resolves at once where the host reports nothing (the browser keeps the file)', async () => {
    const { clicked } = hostReporting();
    window.__QUILLMERE__ = {} as HostBridge;
    await expect(saveFile(file, 'El_viaje.txt')).resolves.toBeUndefined();
    expect(clicked).toEqual(['El_viaje.txt']);
  });

  it('leaves other failures to their own message', () => {
    expect(downloadFailureMessage(new Error('otro'))).toBeNull();
  });
});

import { describe, expect, it, vi } from 'vitest';
import type { ExportRequest } from './exporters';
import { DownloadError } from '../common/download';
import { COVER_SKIPPED, EXPORT_FAILED, runExport, type ExportRunDeps } from './runExport';

const novel = { id: 3, title: 'El viaje', description: null, image: '/docs/portada.png' };
const choice = {
  format: 'pdf' as const,
  pageSize: 'novel' as const,
  options: { includeCover: true, pageBreak: false, pageNumbers: true },
};

function deps(
  run: (request: ExportRequest) => Promise<boolean>,
  loadChapters = async () => [{ title: 'Uno', content: '<p>a</p>' }],
) {
  const calls: string[] = [];
  const given: ExportRequest[] = [];
  const all: ExportRunDeps = {
    loadChapters: vi.fn(loadChapters),
    exporter: () => ({ success: 'hecho', run: (request) => (given.push(request), run(request)) }),
    toast: (message, type) => calls.push(`${type}: ${message}`),
    close: () => calls.push('closed'),
  };
  return { all, calls, given };
}

describe('an export run of the dialog', () => {
  it('hands the chapters, the size and the options to the exporter, then toasts and closes', async () => {
    const { all, calls, given } = deps(
      async (request) => (request.onCoverSkipped(), request.onCharactersReplaced(1234), true),
    );
    expect(await runExport(novel, choice, all)).toBe(true);
    expect(all.loadChapters).toHaveBeenCalledWith(3);
    expect(given[0]).toMatchObject({
      novel: { ...novel, includeCover: true },
      chapters: [{ title: 'Uno', content: '<p>a</p>' }],
      pageSize: 'novel',
      options: choice.options,
    });
    expect(calls).toEqual([
      `warning: ${COVER_SKIPPED}`,
      'warning: 1234 caracteres no se pueden mostrar en el PDF y se han sustituido por □.',
      'success: hecho',
      'closed',
    ]);
  });

  it('passes no cover for a novel without a picture', async () => {
    const { all, given } = deps(async () => true);
    await runExport({ ...novel, image: null }, choice, all);
    expect(given[0]!.novel.includeCover).toBe(false);
  });

  it.each([
    ['the exporter reports failure', async () => false, undefined],
    ['the exporter throws', async () => Promise.reject(new Error('roto')), undefined],
    ['the chapters cannot be read', async () => true, async () => Promise.reject('database gone')],
  ])('shows an error and stays open when %s', async (_, run, load) => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { all, calls } = deps(run, load);
    expect(await runExport(novel, choice, all)).toBe(false);
    expect(calls).toEqual([`error: ${EXPORT_FAILED}`]);
    expect(error).toHaveBeenCalledWith('Export failed', expect.anything());
    error.mockRestore();
  });

  it('names the folder and stays open when the downloads folder refuses the file', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { all, calls } = deps(async () =>
      Promise.reject(new DownloadError('El_viaje.pdf', '/home/ana/Descargas', 'EACCES')),
    );
    expect(await runExport(novel, choice, all)).toBe(false);
    expect(calls).toEqual([
      'error: No se pudo guardar el archivo en la carpeta /home/ana/Descargas. Comprueba que la carpeta exista y se pueda escribir en ella.',
    ]);
    error.mockRestore();
  });

  it('ends quietly, without toast or close, once cancelled', async () => {
    const log = vi.spyOn(console, 'log').mockImplementation(() => {});
    const controller = new AbortController();
    const { all, calls, given } = deps(async (request) => {
      controller.abort(new DOMException('cerrado', 'AbortError'));
      request.signal?.throwIfAborted();
      return true;
    });
    expect(await runExport(novel, choice, all, controller.signal)).toBe(false);
    expect(given[0]!.signal).toBe(controller.signal);
    expect(calls).toEqual([]);
    log.mockRestore();
  });
});

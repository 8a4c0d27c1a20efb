import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ExportModal } from './ExportModal';
import type { ExportRequest } from './exporters';

const toasts: string[] = [];
const runs: ExportRequest[] = [];

vi.mock('../../frame', () => ({ useModals: () => ({ showToast: (message: string) => toasts.push(message) }) }));
vi.mock('../../data/tables/chapters', () => ({
  selectChapterSizes: async () => [{ id: 1, order_index: 1, length: 8 }],
  selectChapterTexts: async () => [{ id: 1, title: 'Uno', content: '<p>a</p>', order_index: 1 }],
}));
// Every export runs until it is cancelled.
vi.mock('./exporters', () => {
  const run = (request: ExportRequest) => {
    runs.push(request);
    return new Promise<boolean>((_, reject) =>
      request.signal?.addEventListener('abort', () => reject(request.signal?.reason)),
    );
  };
  const exporter = { success: 'hecho', run };
  return { EXPORTERS: { pdf: exporter, docx: exporter, epub: exporter, txt: exporter, md: exporter } };
});

afterEach(() => {
  cleanup();
  toasts.length = 0;
  runs.length = 0;
});

const novelA = { id: 1, title: 'Ecos', image: null };
const novelB = { id: 2, title: 'El viaje', image: null };
const startButton = () => screen.getByRole('button', { name: /Comenzar Exportación|Generando archivo/ });

async function startExport() {
  fireEvent.click(startButton());
  await waitFor(() => expect(runs).toHaveLength(1));
  expect(startButton()).toHaveProperty('disabled', true);
  expect(startButton().textContent).toBe('Generando archivo...');
}

describe('the export dialog while an export runs', () => {
  it.each([
    ['Escape', () => fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Escape' })],
    ['the cross', () => fireEvent.click(screen.getByRole('button', { name: 'Cerrar' }))],
  ])('cancels the export when closed with %s', async (_, closeIt) => {
    const onClose = vi.fn();
    const view = render(<ExportModal isOpen onClose={onClose} novel={novelA} />);
    // The dialog answers Escape once its focus trap holds the focus.
    await waitFor(() => expect(screen.getByRole('dialog').contains(document.activeElement)).toBe(true));
    await startExport();
    closeIt();
    expect(onClose).toHaveBeenCalled();
    expect(runs[0]!.signal?.aborted).toBe(true);
    // Opened again, for this or another novel, the dialog is ready for a new export.
    view.rerender(<ExportModal isOpen={false} onClose={onClose} novel={novelA} />);
    view.rerender(<ExportModal isOpen onClose={onClose} novel={novelB} />);
    expect(startButton().textContent).toBe('Comenzar Exportación');
    expect(startButton()).toHaveProperty('disabled', false);
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(toasts).toEqual([]);
  });

  it("leaves another novel's dialog free when the novel changes under a running export", async () => {
    const view = render(<ExportModal isOpen onClose={() => {}} novel={novelA} />);
    await startExport();
    view.rerender(<ExportModal isOpen onClose={() => {}} novel={novelB} />);
    expect(runs[0]!.signal?.aborted).toBe(true);
    expect(startButton()).toHaveProperty('disabled', false);
  });
});

import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { Editor } from '@tiptap/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { mockStorage } from '../../data/mockStorage';
import type { Chapter } from '../../data/types';
import { ModalProvider } from '../../frame';
import { useSessionLayout } from './sessionLayout';
import { WritingSession } from './WritingSession';

// Outside the desktop host: no bridge, so full screen fails and the fallback store keeps the chapters.

function Session({ chapter, onClose }: { chapter: Chapter; onClose: () => void }) {
  const layout = useSessionLayout();
  return (
    <WritingSession
      novelId={chapter.novel_id}
      novelTitle="La Torre"
      chapter={chapter}
      updateChapterMetadata={() => {}}
      layout={layout}
      onClose={onClose}
    />
  );
}

function renderSession(chapter: Chapter, onClose = vi.fn()) {
  render(
    <MemoryRouter>
      <ModalProvider>
        <Session chapter={chapter} onClose={onClose} />
      </ModalProvider>
    </MemoryRouter>,
  );
  return onClose;
}

async function editorOf(): Promise<Editor> {
  const dom = await waitFor(() => {
    const found = document.querySelector('.ProseMirror') as (HTMLElement & { editor?: Editor }) | null;
    if (!found?.editor) throw new Error('no editor yet');
    return found;
  });
  return dom.editor!;
}

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('writing session outside the host', () => {
  it('zen mode hides the bar and logs that full screen is not supported, both ways', async () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    const chapter = mockStorage.saveChapter(1, { title: 'Uno', content: '<p>Hola</p>', word_count: 1 });
    renderSession(chapter);
    await editorOf();
    fireEvent.click(screen.getByRole('button', { name: 'Activar Modo Zen' }));
    await waitFor(() => expect(errors).toHaveBeenCalledWith('OS Fullscreen not supported'));
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Finalizar Edición' })).toBeNull());
    fireEvent.click(screen.getByRole('button', { name: 'Salir del Modo Zen' }));
    await waitFor(() => expect(errors).toHaveBeenCalledWith('OS Fullscreen revert not supported'));
    await screen.findByRole('button', { name: 'Finalizar Edición' });
  });

  it('"Finalizar Edición" right after typing stores only content and word count, then closes', async () => {
    const chapter = mockStorage.saveChapter(1, { title: 'Uno', content: '<p>Hola</p>', word_count: 1, summary: '' });
    // The sidebar changed another field after the session opened the chapter.
    mockStorage.saveChapter(1, { ...chapter, summary: 'Resumen nuevo' });
    const onClose = renderSession(chapter);
    const editor = await editorOf();
    act(() => {
      editor.commands.setTextSelection(5);
      editor.commands.insertContent(' mundo');
    });
    expect(screen.getByRole('status').textContent).toBe('Sin guardar');
    fireEvent.click(screen.getByRole('button', { name: 'Finalizar Edición' }));
    await waitFor(() => expect(onClose).toHaveBeenCalledTimes(1));
    const [stored] = mockStorage.getChapters(1);
    expect(stored).toMatchObject({
      content: '<p>Hola mundo</p>',
      word_count: 2,
      summary: 'Resumen nuevo',
      title: 'Uno',
    });
  });
});

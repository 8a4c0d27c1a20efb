import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { mockStorage } from '../../data/mockStorage';
import { ModalProvider } from './ModalProvider';
import type { ConfirmationOptions } from './types';
import { useModals } from './useModals';

function Where() {
  return <p data-testid="where">{useLocation().pathname}</p>;
}

function Opener({ confirmation }: { confirmation?: ConfirmationOptions }) {
  const { openConfirmation, openCreateNovelModal, showToast } = useModals();
  return (
    <>
      {confirmation && <button onClick={() => openConfirmation(confirmation)}>pedir</button>}
      <button onClick={() => openCreateNovelModal()}>crear</button>
      <button onClick={() => showToast('Hecho', 'success')}>avisar</button>
      <Where />
    </>
  );
}

function renderProvider(confirmation?: ConfirmationOptions) {
  return render(
    <MemoryRouter initialEntries={['/personajes']}>
      <ModalProvider>
        <Opener confirmation={confirmation} />
      </ModalProvider>
    </MemoryRouter>,
  );
}

const dialogGone = (name: string) => waitFor(() => expect(screen.queryByRole('dialog', { name })).toBeNull());

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe('confirmation dialog', () => {
  it('defaults to a red "Confirmar" with a trash icon; cancel, backdrop and x change nothing', async () => {
    const onConfirm = vi.fn();
    renderProvider({ title: 'Borrar capítulo', message: '¿Seguro?', onConfirm });
    for (const close of [
      () => fireEvent.click(screen.getByRole('button', { name: 'Cancelar' })),
      () => fireEvent.click(screen.getByTestId('dialog-backdrop')),
      () => fireEvent.click(screen.getByRole('button', { name: 'Cerrar' })),
    ]) {
      fireEvent.click(screen.getByText('pedir'));
      const dialog = screen.getByRole('dialog', { name: 'Borrar capítulo' });
      expect(dialog.querySelector('svg.lucide-trash-2')).not.toBeNull();
      expect(screen.getByRole('button', { name: 'Confirmar' }).className).toContain('bg-red-500');
      close();
      await dialogGone('Borrar capítulo');
    }
    expect(onConfirm).not.toHaveBeenCalled();
    fireEvent.click(screen.getByText('pedir'));
    fireEvent.click(screen.getByRole('button', { name: 'Confirmar' }));
    expect(onConfirm).toHaveBeenCalledTimes(1);
    await dialogGone('Borrar capítulo');
  });
});

describe('toasts', () => {
  it('shows one toast for the same text while it is visible and takes the text again after 3000 ms', () => {
    vi.useFakeTimers();
    renderProvider();
    fireEvent.click(screen.getByText('avisar'));
    const first = screen.getByText('Hecho');
    fireEvent.click(screen.getByText('avisar'));
    expect(screen.getAllByText('Hecho')).toEqual([first]);
    act(() => void vi.advanceTimersByTime(2999));
    fireEvent.click(screen.getByText('avisar'));
    expect(screen.getAllByText('Hecho')).toEqual([first]);
    act(() => void vi.advanceTimersByTime(1));
    fireEvent.click(screen.getByText('avisar'));
    expect(screen.getAllByText('Hecho').filter((toast) => toast !== first)).toHaveLength(1);
  });
});

describe('creating a novel outside the host', () => {
  it('keeps the dialog and what was typed when the novel cannot be stored, then creates it on a second try', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    renderProvider();
    fireEvent.click(screen.getByText('crear'));
    const dialog = await screen.findByRole('dialog', { name: 'Crear Nueva Novela' });
    fireEvent.change(screen.getByPlaceholderText('Ej: El Despertar de la Magia'), { target: { value: 'La Torre' } });
    fireEvent.change(screen.getByPlaceholderText('Futurista, Cyberpunk, Acción...'), {
      target: { value: 'a, b,, c, ' },
    });

    const full = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('quota exceeded', 'QuotaExceededError');
    });
    fireEvent.click(screen.getByRole('button', { name: 'Crear Proyecto Literario' }));
    await screen.findByText('No se pudo crear la novela. Inténtalo de nuevo.');
    expect(console.error).toHaveBeenCalledWith('Error creating novel:', expect.any(DOMException));
    expect(screen.getByRole('dialog', { name: 'Crear Nueva Novela' })).toBe(dialog);
    expect(screen.getByPlaceholderText<HTMLInputElement>('Ej: El Despertar de la Magia').value).toBe('La Torre');
    expect(screen.getByTestId('where').textContent).toBe('/personajes');

    full.mockRestore();
    fireEvent.click(screen.getByRole('button', { name: 'Crear Proyecto Literario' }));
    await dialogGone('Crear Nueva Novela');
    expect(screen.getByTestId('where').textContent).toBe('/novelas');
    expect(mockStorage.getNovels()).toMatchObject([{ title: 'La Torre', tags: ['a', 'b', 'c'], saga: null }]);
  });

  it('never offers the empty saga', async () => {
    mockStorage.saveNovel({ title: 'A', saga: '' });
    mockStorage.saveNovel({ title: 'B', saga: 'Ciclo' });
    mockStorage.saveNovel({ title: 'C', saga: 'Ciclo' });
    renderProvider();
    fireEvent.click(screen.getByText('crear'));
    fireEvent.click(screen.getByRole('switch', { name: '¿Es parte de una saga?' }));
    fireEvent.focus(screen.getByPlaceholderText('Nombre de la saga...'));
    await waitFor(() => expect(screen.getAllByRole('option').map((o) => o.textContent)).toEqual(['Ciclo']));
  });
});

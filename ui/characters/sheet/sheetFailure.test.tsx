// A character sheet whose tab fails while it is drawn: the psychology tab is
// made to throw here, as a stored value of a shape the tab does not expect would.
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, expect, it, vi } from 'vitest';
import { ModalProvider } from '../../frame/modals/ModalProvider';
import type { CharacterToSave } from '../record/save';
import { CharacterSheet } from './CharacterSheet';

vi.mock('./tabs/PsychologyTab', () => ({
  PsychologyTab: () => {
    throw new Error('forma inesperada');
  },
}));

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

it('shows a notice in place of the sheet that keeps the unsaved edits to read and save', () => {
  const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
  const onSave = vi.fn<(row: CharacterToSave) => void>();
  const onClose = vi.fn();
  render(
    <MemoryRouter>
      <ModalProvider>
        <CharacterSheet
          isOpen
          onClose={onClose}
          onSave={onSave}
          character={{ id: 5, novel_id: 1, name: 'Ilse', role: '', biography: '', metadata: '{}' }}
        />
      </ModalProvider>
    </MemoryRouter>,
  );
  const sheet = () => screen.getByRole('dialog', { name: 'Ficha de personaje' });
  fireEvent.change(within(sheet()).getByPlaceholderText('Nombre del Personaje'), {
    target: { value: 'Ilse la Medio-elfa' },
  });
  fireEvent.change(within(sheet()).getByLabelText('Edad'), { target: { value: '41' } });
  fireEvent.click(within(sheet()).getByRole('button', { name: 'Psicología' }));

  const notice = within(sheet()).getByRole('alert');
  expect(notice.textContent).toContain('No se pudo mostrar esta ficha');
  expect(notice.textContent).toContain('forma inesperada');
  expect(errors).toHaveBeenCalledWith('Sheet render failed:', expect.any(Error));
  const draft = JSON.parse((within(sheet()).getByLabelText('Cambios sin guardar') as HTMLTextAreaElement).value);
  expect(draft).toMatchObject({ name: 'Ilse la Medio-elfa', metadata: { vitals: { age: '41' } } });

  fireEvent.click(within(sheet()).getByRole('button', { name: 'Guardar cambios' }));
  expect(onSave).toHaveBeenCalledTimes(1);
  const row = onSave.mock.calls[0]![0];
  expect(row.name).toBe('Ilse la Medio-elfa');
  expect(JSON.parse(row.metadata).vitals.age).toBe('41');

  fireEvent.click(within(sheet()).getByRole('button', { name: 'Cerrar' }));
  expect(onClose).toHaveBeenCalledTimes(1);
});

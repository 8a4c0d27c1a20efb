import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ModalProvider } from '../../frame/modals/ModalProvider';
import type { CharacterRecord } from '../record/metadata';
import type { CharacterToSave } from '../record/save';
import { CharacterSheet } from './CharacterSheet';

const stored: CharacterRecord = {
  id: 5,
  novel_id: 1,
  name: 'Ilse',
  role: 'Secundario',
  biography: '',
  image: '',
  novel_title: 'Libro uno',
  metadata: JSON.stringify({
    tags: ['Orphan', 'x', 'x'],
    traits: [
      { id: 'a', name: 'A', secondaryName: 'B', value: -3, type: 'scale' },
      { id: 'b', name: 'C', value: 3, type: 'scale' },
    ],
  }),
  secondary_novels: '[2]',
};

const novels = [
  { id: 1, title: 'Libro uno' },
  { id: 2, title: 'Libro dos' },
];

function open(character: CharacterRecord = stored, onSave = vi.fn()) {
  const props = {
    isOpen: true,
    onClose: vi.fn(),
    onSave,
    allNovels: novels,
    allLocations: [{ id: 7, name: 'Puerto Gris' }],
  };
  const view = render(
    <MemoryRouter>
      <ModalProvider>
        <CharacterSheet {...props} character={character} />
      </ModalProvider>
    </MemoryRouter>,
  );
  const rerender = (next: Partial<typeof props> & { character?: CharacterRecord }) =>
    view.rerender(
      <MemoryRouter>
        <ModalProvider>
          <CharacterSheet {...props} character={character} {...next} />
        </ModalProvider>
      </MemoryRouter>,
    );
  return { onSave, rerender };
}

const saved = (onSave: ReturnType<typeof vi.fn>) => onSave.mock.calls.at(-1)![0] as CharacterToSave;
const tab = (name: string) => fireEvent.click(screen.getByRole('button', { name }));

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('CharacterSheet', () => {
  it('edits one control per tab and hands back the row with JSON columns', () => {
    const { onSave } = open();
    expect(screen.getByText('PROYECTO: LIBRO UNO')).toBeTruthy();
    expect(screen.getByText('+1 Proyectos Vinculados')).toBeTruthy();

    fireEvent.change(screen.getByLabelText('Otro rol'), { target: { value: 'Mentor' } });
    expect(screen.getByRole('button', { name: 'Villano' }).getAttribute('aria-pressed')).toBe('false');
    fireEvent.change(screen.getByLabelText('Ubicación / Origen'), { target: { value: '7' } });

    tab('Narrativa');
    const gravity = screen.getByText('Peso en la Trama').closest('label')!;
    fireEvent.change(within(gravity).getByRole('slider'), { target: { value: '0' } });
    expect(within(gravity).getByText('0%')).toBeTruthy();
    fireEvent.change(screen.getByPlaceholderText(/Escribe la historia completa/), {
      target: { value: 'Nació en el puerto.' },
    });

    tab('Psicología');
    fireEvent.click(screen.getByRole('button', { name: 'Oscuro' }));

    tab('Físico');
    fireEvent.change(screen.getByPlaceholderText('Negro azabache, despeinado...'), { target: { value: 'Gris' } });

    tab('Guardar');
    const row = saved(onSave);
    expect(row).toMatchObject({
      id: 5,
      novel_id: 1,
      role: 'Mentor',
      biography: 'Nació en el puerto.',
      novel_title: 'Libro uno',
      secondary_novels: '[2]',
    });
    const metadata = JSON.parse(row.metadata);
    expect(metadata.vitals.location_id).toBe(7);
    expect(metadata.narrative.gravity).toBe(0);
    expect(metadata.psychology.alignment).toBe('Oscuro');
    expect(metadata.physical.hair).toBe('Gris');
    expect(metadata.tags).toEqual(['Huérfano', 'x', 'x']);
    expect(metadata).not.toHaveProperty('secondary_novels');

    tab('Resumen');
    fireEvent.change(screen.getByLabelText('Ubicación / Origen'), { target: { value: '' } });
    fireEvent.click(screen.getByRole('button', { name: 'Villano' }));
    expect(screen.getByLabelText('Otro rol')).toHaveProperty('value', '');
    fireEvent.click(screen.getAllByRole('button', { name: 'Quitar x' })[0]!);
    tab('Guardar');
    expect(JSON.parse(saved(onSave).metadata)).toMatchObject({ vitals: { location_id: null }, tags: ['Huérfano'] });
    expect(saved(onSave).role).toBe('Villano');
  });

  it('refuses a blank name with a toast and calls nothing', () => {
    const { onSave } = open();
    fireEvent.change(screen.getByLabelText('Nombre del Personaje'), { target: { value: '   ' } });
    tab('Guardar');
    expect(onSave).not.toHaveBeenCalled();
    expect(screen.getByText('El personaje debe tener un nombre.')).toBeTruthy();
  });

  it('draws the radar from three traits on, and reads the record again when reopened', () => {
    const { rerender } = open();
    expect(screen.getByText('Añade al menos 3 rasgos para visualizar el radar de personalidad.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Añadir Rasgo' }));
    expect(screen.getByTestId('radar-shape')).toBeTruthy();
    fireEvent.change(screen.getByLabelText('Nombre del Personaje'), { target: { value: 'Otra' } });

    rerender({ isOpen: false });
    rerender({ isOpen: true });
    expect(screen.getByLabelText('Nombre del Personaje')).toHaveProperty('value', 'Ilse');
    expect(screen.getAllByTestId('trait')).toHaveLength(2);
  });

  it('keeps what was typed while a save ran when the stored record comes back', () => {
    const fresh: CharacterRecord = {
      novel_id: 1,
      name: 'Nuevo Personaje',
      role: '',
      metadata: '',
      secondary_novels: '',
    };
    const { onSave, rerender } = open(fresh);
    fireEvent.change(screen.getByLabelText('Nombre del Personaje'), { target: { value: 'Ilse' } });
    tab('Guardar');
    const sent = saved(onSave);
    // Typed before the store answers.
    fireEvent.change(screen.getByPlaceholderText('Ej: Capitán, Comandante...'), { target: { value: 'Capitana' } });
    rerender({ character: { ...sent, id: 9, role: 'Secundario' } });
    expect(screen.getByPlaceholderText('Ej: Capitán, Comandante...')).toHaveProperty('value', 'Capitana');
    expect(screen.getByLabelText('Nombre del Personaje')).toHaveProperty('value', 'Ilse');
    tab('Guardar');
    expect(saved(onSave)).toMatchObject({ id: 9, name: 'Ilse', role: 'Secundario' });
    expect(JSON.parse(saved(onSave).metadata).vitals.rank).toBe('Capitana');
  });

  it('shows "CARGANDO..." for a home novel missing from the list, and "Hacer Original" moves the home', () => {
    const { onSave, rerender } = open({ ...stored, novel_id: 9 });
    expect(screen.getByText('PROYECTO: CARGANDO...')).toBeTruthy();
    rerender({ character: stored });
    const row = screen.getByText('Libro dos').closest('li')!;
    fireEvent.click(within(row).getByRole('button', { name: 'Hacer Original' }));
    tab('Guardar');
    expect(saved(onSave)).toMatchObject({ novel_id: 2, secondary_novels: '[1]' });
  });
});

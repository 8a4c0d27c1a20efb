import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type * as Assistant from '../../assistant';
import { analyzeText } from '../../assistant';
import { ModalProvider } from '../../frame/modals/ModalProvider';
import type { CharacterToSave } from '../record/save';
import { CharacterSheet } from './CharacterSheet';

vi.mock('../../assistant', async (importOriginal) => ({
  ...(await importOriginal<typeof Assistant>()),
  analyzeText: vi.fn(),
}));

const reply = (object: object) => '```json\n' + JSON.stringify(object) + '\n```';
const answered = vi.mocked(analyzeText);

function open() {
  const onSave = vi.fn();
  render(
    <MemoryRouter>
      <ModalProvider>
        <CharacterSheet
          isOpen
          onClose={() => {}}
          onSave={onSave}
          character={{
            id: 1,
            novel_id: 1,
            name: 'Ilse',
            role: 'Mentor',
            biography: 'Faro',
            metadata: JSON.stringify({ vitals: { complexity: 4 } }),
          }}
        />
      </ModalProvider>
    </MemoryRouter>,
  );
  const complexity = () => {
    fireEvent.click(screen.getByRole('button', { name: 'Guardar' }));
    return JSON.parse((onSave.mock.calls.at(-1)![0] as CharacterToSave).metadata).vitals.complexity;
  };
  return { complexity };
}

const analyse = async (text: string, toast: string) => {
  answered.mockResolvedValueOnce(text);
  fireEvent.click(screen.getByRole('button', { name: 'IA' }));
  await screen.findByText(toast);
  await screen.findByRole('button', { name: 'IA' });
};

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  answered.mockReset();
});

describe('character analysis', () => {
  it('sends the record in the prompt, shows the fenced reply and takes its complexity', async () => {
    const { complexity } = open();
    await analyse(
      reply({ complexity: 7, analysis: 'Un mentor cansado', risks: [], suggestions: ['Darle un secreto'] }),
      'Análisis de personaje completado.',
    );
    const [text, prompt] = answered.mock.calls[0]!;
    expect(text).toBe('');
    expect(prompt).toContain('\n\nDATOS DEL PERSONAJE:\n{\n  "name": "Ilse",\n  "role": "Mentor",');
    expect(screen.getByText('Análisis de IA: 7/10')).toBeTruthy();
    expect(screen.queryByText('Riesgos (Gary Stu / Mary Sue)')).toBeNull();
    expect(screen.getAllByTestId('analysis-suggestion').map((s) => s.textContent)).toEqual(['Darle un secreto']);
    expect(complexity()).toBe(7);
  });

  it.each([
    ['complexity 0', { complexity: 0, analysis: 'x', risks: ['Perfecto'], suggestions: [] }],
    ['no complexity', { analysis: 'x', risks: ['Perfecto'], suggestions: [] }],
  ])('%s keeps vitals.complexity', async (_, object) => {
    const { complexity } = open();
    await analyse(reply(object), 'Análisis de personaje completado.');
    expect(screen.getByText('Riesgos (Gary Stu / Mary Sue)')).toBeTruthy();
    expect(complexity()).toBe(4);
  });

  it('keeps the last card and shows the error toast for a reply that is not JSON', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    open();
    await analyse(reply({ complexity: 8, analysis: 'Primera', suggestions: [] }), 'Análisis de personaje completado.');
    await analyse('Lo siento, no puedo.', 'Error al analizar el personaje.');
    expect(screen.getByText('Análisis de IA: 8/10')).toBeTruthy();
    answered.mockResolvedValueOnce('');
    fireEvent.click(screen.getByRole('button', { name: 'IA' }));
    await waitFor(() => expect(answered).toHaveBeenCalledTimes(3));
    expect(screen.getByText('Análisis de IA: 8/10')).toBeTruthy();
  });
});

import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { EntityChipPicker } from './EntityChipPicker';
import { NotesCard } from './NotesCard';
import { SagaAssignmentPanel } from './SagaAssignmentPanel';
import { TagInput } from './TagInput';

afterEach(cleanup);

function Tags({ initial }: { initial: string[] }) {
  const [tags, setTags] = useState(initial);
  return (
    <>
      <TagInput tags={tags} onTagsChange={setTags} placeholder="Escribe..." />
      <output>{JSON.stringify(tags)}</output>
    </>
  );
}

const shown = () => JSON.parse(screen.getByRole('status').textContent ?? '');

describe('TagInput', () => {
  it("adds the comma-ended pieces of 'b, a, ,c' once, keeps 'c' typed, and Enter adds it", () => {
    render(<Tags initial={['a']} />);
    const input = screen.getByRole('textbox');
    fireEvent.change(input, { target: { value: 'b, a, ,c' } });
    expect(shown()).toEqual(['a', 'b']);
    expect(input).toHaveProperty('value', 'c');
    fireEvent.keyDown(input, { key: 'Enter' });
    expect(shown()).toEqual(['a', 'b', 'c']);
    expect(input).toHaveProperty('value', '');
  });

  it("Enter on '  a  ' adds nothing when a is a tag; Backspace in the empty input removes the last tag", () => {
    render(<Tags initial={['x', 'a']} />);
    const input = screen.getByRole('textbox');
    fireEvent.change(input, { target: { value: '  a  ' } });
    fireEvent.keyDown(input, { key: 'Enter' });
    expect(shown()).toEqual(['x', 'a']);
    expect(input).toHaveProperty('value', '');
    fireEvent.keyDown(input, { key: 'Backspace' });
    expect(shown()).toEqual(['x']);
  });

  it('shows the placeholder only without chips', () => {
    render(<Tags initial={[]} />);
    expect(screen.getByPlaceholderText('Escribe...')).toBeTruthy();
    fireEvent.change(screen.getByRole('textbox'), { target: { value: 'uno,' } });
    expect(screen.queryByPlaceholderText('Escribe...')).toBeNull();
  });
});

function Saga() {
  const [home, setHome] = useState<number | null>(1);
  const [list, setList] = useState([2, 3]);
  const novels = [1, 2, 3, 4].map((id) => ({ id, title: `Libro ${id}` }));
  return (
    <>
      <SagaAssignmentPanel
        title="Aparición en Saga"
        homeMarker="Original"
        novels={novels}
        homeNovelId={home}
        sagaList={list}
        onHomeNovelChange={setHome}
        onSagaListChange={setList}
      />
      <output>{JSON.stringify({ home, list })}</output>
    </>
  );
}

describe('SagaAssignmentPanel', () => {
  it('"Hacer Original" on 3 gives home 3 and [2, 1]; unticking 2 then gives [1]', () => {
    render(<Saga />);
    const row = (title: string) => screen.getByText(title).closest('li')!;
    fireEvent.click(row('Libro 3').querySelector('button')!);
    expect(shown()).toEqual({ home: 3, list: [2, 1] });
    expect(row('Libro 3').textContent).toContain('Original');
    expect((row('Libro 3').querySelector('input') as HTMLInputElement).disabled).toBe(true);
    fireEvent.click(row('Libro 2').querySelector('input')!);
    expect(shown()).toEqual({ home: 3, list: [1] });
    fireEvent.click(row('Libro 4').querySelector('input')!);
    expect(shown()).toEqual({ home: 3, list: [1, 4] });
  });
});

function Picker({ initial }: { initial: number[] }) {
  const [selected, setSelected] = useState(initial);
  const options = [
    { id: 1, name: 'La Guardia' },
    { id: 2, name: 'Los Vigías' },
    { id: 3, name: 'Guardianes del Alba' },
  ];
  return (
    <>
      <EntityChipPicker
        label="Bandos / Organizaciones"
        options={options}
        selected={selected}
        onChange={setSelected}
        placeholder="Buscar o asignar organización..."
        noMatchText="No se encontraron resultados"
        chipColor="indigo"
      />
      <output>{JSON.stringify(selected)}</output>
    </>
  );
}

describe('EntityChipPicker', () => {
  it("lists the options matching 'GUAR' that are not chosen, and a click appends one", () => {
    render(<Picker initial={[99]} />);
    const search = screen.getByPlaceholderText('Buscar o asignar organización...');
    fireEvent.change(search, { target: { value: 'GUAR' } });
    expect(screen.getAllByRole('option').map((o) => o.textContent)).toEqual(['La Guardia', 'Guardianes del Alba']);
    fireEvent.click(screen.getByRole('option', { name: 'La Guardia' }));
    expect(shown()).toEqual([99, 1]);
    expect(search).toHaveProperty('value', '');
    expect(screen.getAllByTestId('entity-chip').map((c) => c.textContent)).toEqual(['La Guardia']);
    fireEvent.change(search, { target: { value: 'GUAR' } });
    expect(screen.getAllByRole('option').map((o) => o.textContent)).toEqual(['Guardianes del Alba']);
    fireEvent.change(search, { target: { value: 'zzz' } });
    expect(screen.getByRole('listbox').textContent).toBe('No se encontraron resultados');
  });
});

describe('NotesCard', () => {
  it('shows a stored note, an empty area for anything that is no text, and reports edits', () => {
    const onChange = vi.fn();
    const { rerender } = render(
      <NotesCard title=" Notas del Autor" placeholder="Detalles..." value="Spoiler" onChange={onChange} />,
    );
    const area = screen.getByLabelText('Notas del Autor');
    expect(area).toHaveProperty('value', 'Spoiler');
    fireEvent.change(area, { target: { value: 'Spoiler grande' } });
    expect(onChange).toHaveBeenLastCalledWith('Spoiler grande');
    rerender(<NotesCard title=" Notas del Autor" placeholder="Detalles..." value={42} onChange={onChange} />);
    expect(screen.getByLabelText('Notas del Autor')).toHaveProperty('value', '');
  });
});

import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { NotesCard } from './NotesCard';
import { SheetTextField } from './SheetTextField';

afterEach(cleanup);

describe('SheetTextField', () => {
  it('shows null as an empty field and reports the whole new text at each keystroke', () => {
    const onChange = vi.fn();
    render(<SheetTextField label="Material" value={null} onChange={onChange} placeholder="Mitril..." />);
    const input = screen.getByLabelText('Material');
    expect(input).toHaveProperty('value', '');
    expect(input.getAttribute('placeholder')).toBe('Mitril...');
    fireEvent.change(input, { target: { value: 'Acero' } });
    expect(onChange).toHaveBeenLastCalledWith('Acero');
  });

  it('keeps what is typed when the owner holds the value', () => {
    function Owner() {
      const [text, setText] = useState('Hierro');
      return <SheetTextField label="Peso" value={text} onChange={setText} />;
    }
    render(<Owner />);
    const input = screen.getByLabelText('Peso');
    fireEvent.change(input, { target: { value: 'Hierro negro' } });
    expect(input).toHaveProperty('value', 'Hierro negro');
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

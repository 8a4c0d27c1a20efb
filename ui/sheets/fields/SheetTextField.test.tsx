import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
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

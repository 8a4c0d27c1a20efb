import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, expect, it } from 'vitest';
import { toggled } from '../../shared/lists';
import { ToggleTile } from './ToggleTile';

afterEach(cleanup);

function Grid() {
  const [chosen, setChosen] = useState<number[]>([2]);
  const records = [
    { id: 1, name: 'Puerto Viejo', type: 'Ciudad' },
    { id: 2, name: 'Faro del Norte', type: null },
  ];
  return (
    <>
      {records.map((record) => (
        <ToggleTile
          key={record.id}
          name={record.name}
          type={record.type}
          on={chosen.includes(record.id)}
          onToggle={() => setChosen((ids) => toggled(ids, record.id))}
          className="p-3"
          chosenClassName="bg-white/5"
          checkSize={14}
        />
      ))}
      <output>{chosen.join(',')}</output>
    </>
  );
}

it('shows each record pressed while chosen and toggles it on a click', () => {
  render(<Grid />);
  const port = screen.getByRole('button', { name: /Puerto Viejo/ });
  const lighthouse = screen.getByRole('button', { name: 'Faro del Norte' });
  expect(port.getAttribute('aria-pressed')).toBe('false');
  expect(port.textContent).toBe('Puerto ViejoCiudad');
  expect(lighthouse.getAttribute('aria-pressed')).toBe('true');

  fireEvent.click(port);
  fireEvent.click(lighthouse);
  expect(port.getAttribute('aria-pressed')).toBe('true');
  expect(lighthouse.getAttribute('aria-pressed')).toBe('false');
  expect(screen.getByRole('status').textContent).toBe('1');
});

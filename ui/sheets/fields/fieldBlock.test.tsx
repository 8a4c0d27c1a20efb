import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { GroupFields, type FieldBlock } from './fieldBlock';
import { Choice, ChoiceField } from './fields';

afterEach(cleanup);

interface Meta {
  lore: { origin: string; kind: string; kept: string };
  notes: string;
}

const BLOCK: FieldBlock<Meta, 'lore'> = {
  group: 'lore',
  grid: true,
  fields: [
    { key: 'origin', label: 'Origen', rows: 3 },
    { key: 'kind', label: 'Clase', options: ['Mito', 'Leyenda'] },
  ],
};

function Sheet({ initial }: { initial: Meta }) {
  const [metadata, setMetadata] = useState(initial);
  return (
    <>
      <GroupFields context={{ metadata, setMetadata, color: '#10b981' }} block={BLOCK} />
      <output>{JSON.stringify(metadata)}</output>
    </>
  );
}

const stored = () => JSON.parse(screen.getByRole('status').textContent ?? '') as Meta;

describe('GroupFields', () => {
  it('writes each field into its group and keeps the group’s other keys and the rest of the metadata', () => {
    render(<Sheet initial={{ lore: { origin: 'Antes', kind: 'Mito', kept: 'x' }, notes: 'n' }} />);
    fireEvent.change(screen.getByLabelText('Origen'), { target: { value: 'Después' } });
    fireEvent.change(screen.getByLabelText('Clase'), { target: { value: 'Leyenda' } });
    expect(stored()).toEqual({ lore: { origin: 'Después', kind: 'Leyenda', kept: 'x' }, notes: 'n' });
  });
});

describe('selectors', () => {
  it('show a stored value outside the options as itself; with none, the first option or a blank one', () => {
    const noop = () => {};
    const { rerender } = render(<ChoiceField label="Tipo" options={['A', 'B']} value="Viejo" onChange={noop} />);
    const select = () => screen.getByLabelText('Tipo') as HTMLSelectElement;
    expect([select().value, [...select().options].map((option) => option.value)]).toEqual([
      'Viejo',
      ['Viejo', 'A', 'B'],
    ]);
    rerender(<ChoiceField label="Tipo" options={['A', 'B']} value="" onChange={noop} />);
    expect(select().value).toBe('A');
    rerender(<Choice blank label="Tipo" options={['A', 'B']} value={null} onChange={noop} />);
    expect([select().value, [...select().options].map((option) => option.value)]).toEqual(['', ['', 'A', 'B']]);
  });
});

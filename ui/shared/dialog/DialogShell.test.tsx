import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { DialogShell } from './DialogShell';

function Form() {
  return (
    <DialogShell isOpen onClose={() => undefined} label="Ficha">
      <input aria-label="Nombre" defaultValue="" />
      <input aria-label="Rol" defaultValue="" />
    </DialogShell>
  );
}

afterEach(cleanup);

describe('the dialog shell', () => {
  it('puts the focus on its first field when it opens', async () => {
    render(<Form />);
    await waitFor(() => expect(document.activeElement).toBe(screen.getByLabelText('Nombre')));
  });

  it('leaves the focus where the user put it before the focus trap is ready, without selecting the first field', async () => {
    await import('focus-trap'); // loaded, so the trap activates within the wait below
    render(<Form />);
    const name = screen.getByLabelText<HTMLInputElement>('Nombre');
    const role = screen.getByLabelText<HTMLInputElement>('Rol');
    // Typed at once, as a fast typist (or a slow machine) does before the trap takes over.
    name.value = 'Oren';
    role.focus();
    await new Promise((resolve) => setTimeout(resolve, 100));
    expect(document.activeElement).toBe(role);
    expect(name.selectionStart).toBe(name.selectionEnd);
  });

  it.each([
    ['a one-line field', 'Nombre', 1],
    ['a text area, where Enter starts a new line', 'Notas', 0],
    ['a field of a form, which submits itself', 'Rol', 0],
  ])('Enter in %s presses the default button %i time(s)', (_, field, presses) => {
    const press = vi.fn();
    render(
      <DialogShell
        isOpen
        onClose={() => undefined}
        label="Ficha"
        footer={
          <button type="button" data-default onClick={press}>
            Crear
          </button>
        }
      >
        <input aria-label="Nombre" />
        <textarea aria-label="Notas" />
        <form onSubmit={(event) => event.preventDefault()}>
          <input aria-label="Rol" />
        </form>
      </DialogShell>,
    );
    fireEvent.keyDown(screen.getByLabelText(field), { key: 'Enter' });
    expect(press).toHaveBeenCalledTimes(presses);
  });
});

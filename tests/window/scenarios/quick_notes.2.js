// Second load (the workspace), "Notas" tab. First run: a note is made. Second run: the note is
// there; its delete button is pressed twice, each time answered in the web view's own
// confirmation box by the test (first "cancel", then "accept"); each answer is kept, then the page
// reloads for the third script.
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const find = async (test) => {
  for (let i = 0; i < 100; i++) {
    const found = test();
    if (found) return found;
    await sleep(100);
  }
  throw new Error('not found');
};
const byText = (selector, text) => () => [...document.querySelectorAll(selector)].find((el) => el.textContent.trim() === text);
// A controlled field takes a value as typing would give it.
const fill = (field, value) => {
  const setter = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), 'value').set;
  setter.call(field, value);
  field.dispatchEvent(new Event('input', { bubbles: true }));
};
(await find(byText('[role="tab"]', 'Notas'))).click();
if (!localStorage.getItem('qn-made')) {
  (await find(byText('button', 'Nueva Nota'))).click();
  fill(await find(() => document.querySelector('input[placeholder="Título de la nota..."]')), 'Idea de la ventana');
  fill(document.querySelector('textarea[placeholder="Escribe tu idea aquí..."]'), 'Que el faro hable');
  document.querySelector('button[aria-label="Guardar"]').click();
  await find(() => document.querySelector('[data-testid="quick-note"]'));
  localStorage.setItem('qn-made', '1');
  return ['made', document.querySelectorAll('[data-testid="quick-note"]').length];
}
const note = await find(() => document.querySelector('[data-testid="quick-note"]'));
const title = note.querySelector('h3').textContent;
setTimeout(async () => {
  const ask = () => document.querySelector('[data-testid="quick-note"] button[aria-label="Eliminar nota"]').click();
  localStorage.setItem('qn-asking', '1');
  ask(); // blocks until the box is answered
  const first = document.querySelectorAll('[data-testid="quick-note"]').length;
  localStorage.setItem('qn-asking', '2');
  ask();
  // The note leaves the list once its removal is stored; a busy machine may take a while.
  for (let i = 0; i < 100 && document.querySelectorAll('[data-testid="quick-note"]').length > 0; i++) await sleep(100);
  const second = document.querySelectorAll('[data-testid="quick-note"]').length;
  localStorage.setItem('qn-answers', JSON.stringify([first, second]));
  location.reload();
}, 300);
return ['found', title];

// Second load (the library): the novel exported as PDF twice through the export dialog.
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const find = async (test) => {
  for (let i = 0; i < 150; i++) {
    const found = test();
    if (found) return found;
    await sleep(100);
  }
  throw new Error('not found: ' + test);
};
const button = (root, label) => [...root.querySelectorAll('button')].find((b) => b.textContent.trim() === label || b.getAttribute('aria-label') === label);
for (let round = 0; round < 2; round++) {
  (await find(() => button(document, 'Acciones'))).click();
  (await find(() => button(document, 'Exportar'))).click();
  const dialog = await find(() => document.querySelector('[role="dialog"][aria-label="Exportar Obra"]'));
  (await find(() => button(dialog, 'Comenzar Exportación'))).click();
  await find(() => !document.querySelector('[role="dialog"][aria-label="Exportar Obra"]'));
  await sleep(1000);
}
return 'exported';

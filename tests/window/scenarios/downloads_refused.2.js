// Second load (the library): the novel exported as plain text, then as PDF, into a downloads folder
// that cannot be written. Each export reports the folder in an error toast and its dialog stays
// open. Then the backup from the settings page, which reports the folder in the page's message.
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const find = async (test, seconds = 30) => {
  for (let i = 0; i < seconds * 10; i++) {
    const found = test();
    if (found) return found;
    await sleep(100);
  }
  throw new Error('not found: ' + test);
};
const button = (root, label) =>
  [...root.querySelectorAll('button')].find((b) => b.textContent.trim() === label || b.getAttribute('aria-label') === label);
const dialogNow = () => document.querySelector('[role="dialog"][aria-label="Exportar Obra"]');
const outcomes = [];
(await find(() => button(document, 'Acciones'))).click();
(await find(() => button(document, 'Exportar'))).click();
const dialog = await find(dialogNow);
for (const [tile, label] of [['Texto', 'txt'], ['PDF', 'pdf']]) {
  const chosen = [...dialog.querySelectorAll('[role="radio"]')].find((r) => r.textContent.trim().startsWith(tile));
  chosen.click();
  await sleep(200);
  // A toast showing the same text is not repeated: the last one goes first.
  const refusal = () => [...document.querySelectorAll('[role="status"]')].find((t) => t.textContent.includes('No se pudo'));
  await find(() => !refusal());
  (await find(() => button(dialog, 'Comenzar Exportación'))).click();
  const toast = await find(refusal);
  await find(() => button(dialog, 'Comenzar Exportación'));
  outcomes.push([label, toast.textContent.trim(), dialogNow() === dialog]);
}
window.__refused = outcomes;
history.pushState({}, '', '/settings?tab=system');
dispatchEvent(new PopStateEvent('popstate'));
const backup = await find(() => button(document, 'Descargar Backup Completo'));
backup.click();
const message = await find(() => document.querySelector('[role="alert"]'), 60);
outcomes.push(['backup', message.textContent.trim()]);
return outcomes;

// A link to a 40,000-character address, clicked as a chapter link is (target "_blank", through
// the shell service) and as a plain link (a navigation the window hands over): the host goes on.
const invoke = window.__QUILLMERE__.invoke;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const address = 'https://example.org/' + 'a'.repeat(40000 - 'https://example.org/'.length);
for (const target of ['_blank', '']) {
  const a = document.createElement('a');
  a.href = address;
  if (target) a.target = target;
  a.textContent = 'enlace';
  document.body.appendChild(a);
  a.click();
  a.remove();
  await sleep(1000);
}
return [address.length, await invoke('plugin:app|name')];

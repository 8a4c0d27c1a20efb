// Three downloads the way the exports hand files over: a blob link with a download name.
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
for (const name of ['Mi Novela.txt', 'Mi Novela.txt', '../../fuera.txt']) {
  const url = URL.createObjectURL(new Blob(['texto de ' + name], { type: 'text/plain' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  await sleep(700);
}
return 'done';

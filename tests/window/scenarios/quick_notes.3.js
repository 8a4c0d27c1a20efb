// Third load of the second run: the notes left after the two answers, as shown and as stored.
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
for (let i = 0; i < 50 && !document.querySelector('[role="tab"]'); i++) await sleep(100);
const novel = localStorage.getItem('qn-novel');
const answers = JSON.parse(localStorage.getItem('qn-answers'));
const left = JSON.parse(localStorage.getItem('notes_' + novel) ?? '[]').length;
// The page's other boxes, each answered by the test: a name typed, a prompt cancelled, an alert.
const named = prompt('¿Cómo se llama el faro?', 'Faro');
const cancelled = prompt('¿Y el puerto?', 'Puerto');
alert('Nombres guardados.');
return [answers, left, named, cancelled];

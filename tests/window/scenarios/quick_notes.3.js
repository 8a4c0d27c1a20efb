// Third load of the second run: the notes left after the two answers, as shown and as stored.
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
for (let i = 0; i < 50 && !document.querySelector('[role="tab"]'); i++) await sleep(100);
const novel = localStorage.getItem('qn-novel');
return [JSON.parse(localStorage.getItem('qn-answers')), JSON.parse(localStorage.getItem('notes_' + novel) ?? '[]').length];

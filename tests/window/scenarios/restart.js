// First run: open the database, write, and ask for a restart. Second run: report and stay.
const invoke = window.__QUILLMERE__.invoke;
const db = 'sqlite:quillmere.db';
await invoke('plugin:sql|load', { db });
if (!localStorage.getItem('restarted')) {
  localStorage.setItem('restarted', '1');
  await invoke('plugin:sql|execute', { db, query: 'CREATE TABLE IF NOT EXISTS marks (n INTEGER)', values: [] });
  await invoke('plugin:sql|execute', { db, query: 'INSERT INTO marks (n) VALUES ($1)', values: [1] });
  invoke('plugin:process|restart', {});
  return 'restarting';
}
const rows = await invoke('plugin:sql|select', { db, query: 'SELECT count(*) AS n FROM marks', values: [] });
return 'second run with ' + rows[0].n + ' mark';

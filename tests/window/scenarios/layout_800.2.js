// Second load (the workspace): once the chapters are drawn, the window's size and whether the
// page scrolls sideways.
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
for (let i = 0; i < 100 && !document.querySelector('[data-testid="chapter-card"]'); i++) await sleep(100);
await sleep(1500); // the cards' entrance
const root = document.documentElement;
return [`${innerWidth}x${innerHeight}`, root.scrollWidth <= root.clientWidth, document.querySelectorAll('[data-testid="chapter-card"]').length];

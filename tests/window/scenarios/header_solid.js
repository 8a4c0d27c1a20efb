// The dashboard with sharp black-and-white stripes lying under the header and the sidebar, as
// scrolled content does: whether the web view draws their blur or not, the stripes must not read
// through. The screenshot is taken by the scenario once this answers.
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
for (let i = 0; i < 100 && !document.querySelector('[data-testid="app-header"]'); i++) await sleep(100);
const stripes = document.createElement('div');
stripes.style.cssText =
  'position:fixed;top:0;left:0;right:0;height:120px;z-index:30;' +
  'background:repeating-linear-gradient(90deg,#fff 0 3px,#000 3px 6px)';
document.body.appendChild(stripes);
await sleep(1000);
return 'striped';

// Character sheet cost in headless Chromium through the loopback test host, for a character with
// 40 traits, 60 tags, 100 custom attributes, 200 gallery entries and 300 relationship entries:
//   - open: from the click on its cast card until the sheet's frame has been painted (median of
//     several openings);
//   - keystroke to next frame in the name field and in the biography, median and 95th percentile
//     over a few hundred keystrokes;
// beside a bare input and text area measured in the same page (what the browser itself costs).
// Prints the figures and the ratios sheet/bare; asserts nothing.
//   node bench/character-sheet.mjs [build-dir, default build] [keystrokes, default 300]
// Needs built pages (npm run build) inside the test host (target quillmere-testhost).
import { existsSync } from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../tests/e2e/support/host-process.mjs';
import { fmt, percentile, sql, typedText, withBenchPage } from './figures.mjs';

const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const keystrokes = Number(process.argv[3] ?? 300);
const openings = 7;
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
if (!existsSync(testHost)) {
  console.error(`no ${testHost}: build the target quillmere-testhost first`);
  process.exit(1);
}

function heavyMetadata() {
  const stamp = 1_700_000_000_000;
  return {
    traits: Array.from({ length: 40 }, (_, i) => ({
      id: `t${stamp + i}`,
      name: `Polo ${i}`,
      secondaryName: `Opuesto ${i}`,
      value: (i % 7) - 3,
      type: 'scale',
    })),
    tags: Array.from({ length: 60 }, (_, i) => `Etiqueta ${i}`),
    customAttributes: Array.from({ length: 100 }, (_, i) => ({
      id: `attr_${stamp + i}`,
      name: `Atributo ${i}`,
      value: `Valor del atributo ${i}`,
    })),
    gallery: Array.from({ length: 200 }, (_, i) => ({
      id: `gal_${stamp + i}`,
      url: '',
      title: `Variación ${i}`,
      description: '',
    })),
    relationships: Array.from({ length: 300 }, (_, i) => ({
      id: `rel_${stamp + i}`,
      targetId: i + 1,
      type: 'Aliado',
      description: `Relación ${i}`,
    })),
    vitals: { age: '34', height: '181', archetype: 'El Vigía' },
  };
}

// Runs in the page: timestamps from every keydown to the next painted frame.
function instrument() {
  const frames = [];
  window.__sheetBench = frames;
  window.addEventListener(
    'keydown',
    () => {
      const start = performance.now();
      requestAnimationFrame(() => {
        const afterPaint = new MessageChannel();
        afterPaint.port1.onmessage = () => frames.push(performance.now() - start);
        afterPaint.port2.postMessage(0);
      });
    },
    true,
  );
}

// Runs in the page: clicks the card and resolves with the time until the sheet's first painted frame.
function timeOpening() {
  return new Promise((resolve) => {
    const start = performance.now();
    const observer = new MutationObserver(() => {
      if (!document.querySelector('[aria-label="Ficha de personaje"]')) return;
      observer.disconnect();
      requestAnimationFrame(() => {
        const afterPaint = new MessageChannel();
        afterPaint.port1.onmessage = () => resolve(performance.now() - start);
        afterPaint.port2.postMessage(0);
      });
    });
    observer.observe(document.body, { childList: true, subtree: true });
    document.querySelector('[data-testid="cast-card"]').click();
  });
}

async function typeInto(page, locator) {
  await locator.click();
  await page.keyboard.press('End');
  await page.evaluate(instrument);
  await page.keyboard.type(typedText(keystrokes), { delay: 25 });
  await page.waitForTimeout(100);
  return (await page.evaluate(() => window.__sheetBench)).slice(5);
}

async function main() {
  await withBenchPage(testHost, async (page, host) => {
    const [, novelId] = await sql(page, "INSERT INTO novels (title) VALUES ('Banco de pruebas')");
    const biography = 'Creció entre faros y tormentas. '.repeat(200);
    await sql(
      page,
      "INSERT INTO characters (novel_id, name, role, biography, metadata) VALUES ($1, 'Ilvana', 'Protagonista', $2, $3)",
      [novelId, biography, JSON.stringify(heavyMetadata())],
    );

    await page.goto(new URL(`/novelas/editor?id=${novelId}`, host.url).href);
    await page.getByRole('tab', { name: 'Personajes' }).click();
    await page.getByTestId('cast-card').waitFor();

    const opened = [];
    for (let i = 0; i < openings; i++) {
      opened.push(await page.evaluate(timeOpening));
      await page.getByRole('button', { name: 'VOLVER' }).click();
      await page.getByLabel('Ficha de personaje').waitFor({ state: 'detached' });
    }

    await page.evaluate(timeOpening);
    const name = await typeInto(page, page.getByLabel('Nombre del Personaje'));
    await page.getByRole('button', { name: 'Narrativa' }).click();
    const bio = await typeInto(page, page.getByPlaceholder(/Escribe la historia completa/));
    await page.getByRole('button', { name: 'VOLVER' }).click();
    await page.getByLabel('Ficha de personaje').waitFor({ state: 'detached' });

    await page.evaluate((text) => {
      const box = document.createElement('div');
      box.style.cssText = 'position:fixed;top:0;left:0;z-index:1000000;background:#000;padding:8px';
      box.innerHTML =
        '<input id="bare-input" style="width:400px"><br><textarea id="bare-area" style="width:600px;height:400px"></textarea>';
      document.body.append(box);
      document.getElementById('bare-input').value = 'Ilvana';
      document.getElementById('bare-area').value = text;
    }, biography);
    const bareInput = await typeInto(page, page.locator('#bare-input'));
    const bareArea = await typeInto(page, page.locator('#bare-area'));

    console.log(`Character with 40 traits, 60 tags, 100 attributes, 200 gallery and 300 relationship entries`);
    console.log(
      `  open from card click   median ${fmt(percentile(opened, 50))}   (${opened.map((ms) => ms.toFixed(0)).join(', ')} ms; goal under 300 ms)`,
    );
    const line = (label, sheet, bare) => {
      const [m, p] = [percentile(sheet, 50), percentile(sheet, 95)];
      const [bm, bp] = [percentile(bare, 50), percentile(bare, 95)];
      console.log(
        `  ${label.padEnd(22)} median ${fmt(m)} p95 ${fmt(p)}   bare ${fmt(bm)} / ${fmt(bp)}   sheet/bare ${(m / bm).toFixed(2)}x / ${(p / bp).toFixed(2)}x (goal at most 1.5x)`,
      );
    };
    line('name keystroke->frame', name, bareInput);
    line('biography keystroke->frame', bio, bareArea);
  });
}

await main();

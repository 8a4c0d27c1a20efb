// The script the first page needs: in headless Chromium against the loopback test host, the
// dashboard ("/") is opened in a fresh profile and every script the page fetches is counted, raw
// and gzip-compressed (level 9), file by file. The entry scripts (those the page's HTML loads
// before anything is drawn) are totalled apart from the parts fetched on demand afterwards.
//   node bench/first-page-size.mjs [build-dir, default build]
import { existsSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium } from '../tests/e2e/support/chromium.mjs';
import { repoRoot, startTestHost } from '../tests/e2e/support/host-process.mjs';

const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
if (!existsSync(testHost)) {
  console.error(`no ${testHost}: build the target quillmere-testhost first`);
  process.exit(1);
}

const kb = (bytes) => (bytes / 1024).toFixed(1);

const host = await startTestHost({ binary: testHost });
let browser;
try {
  browser = await launchChromium();
  const { page } = browser;
  await page.route(
    (url) => !['127.0.0.1', 'localhost'].includes(url.hostname),
    (route) => route.abort('blockedbyclient'),
  );
  const scripts = [];
  page.on('response', (response) => {
    if (response.request().resourceType() === 'script') {
      scripts.push(response.body().then((body) => ({ name: new URL(response.url()).pathname, body })));
    }
  });
  await page.goto(host.url);
  await page.getByRole('heading', { level: 1, name: /^Bienvenido/ }).waitFor({ timeout: 30_000 });
  // Lazily loaded parts of the first page arrive shortly after: wait for half a second without a new script.
  let seen = -1;
  while (seen !== scripts.length) {
    seen = scripts.length;
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  const files = (await Promise.all(scripts)).map(({ name, body }) => ({
    name,
    raw: body.length,
    gzip: gzipSync(body, { level: 9 }).length,
  }));
  const html = await (await fetch(host.url)).text();
  const entry = new Set([...html.matchAll(/<(?:script|link)[^>]*\s(?:src|href)="([^"]+\.js)"/g)].map((m) => m[1]));
  files.sort((a, b) => b.raw - a.raw);
  const row = (name, raw, gzip) => console.log(`${name.padEnd(52)} ${kb(raw).padStart(9)} ${kb(gzip).padStart(9)}`);
  const total = (list, key) => list.reduce((sum, file) => sum + file[key], 0);
  console.log('first page scripts (KB = 1024 bytes)');
  console.log(`${'file'.padEnd(52)} ${'raw'.padStart(9)} ${'gzip'.padStart(9)}`);
  for (const [title, list] of [
    ['entry (loaded by the HTML, before the first draw)', files.filter((file) => entry.has(file.name))],
    ['fetched later or injected by the host', files.filter((file) => !entry.has(file.name))],
  ]) {
    console.log(`-- ${title}`);
    for (const file of list) row(file.name, file.raw, file.gzip);
    row(`   total (${list.length} files)`, total(list, 'raw'), total(list, 'gzip'));
  }
  row(`all scripts (${files.length} files)`, total(files, 'raw'), total(files, 'gzip'));
} finally {
  await browser?.close();
  await host.stop();
}

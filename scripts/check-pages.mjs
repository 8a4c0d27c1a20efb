#!/usr/bin/env node
// Checks the exported pages folder (out/) after `npm run build`: one HTML file
// per route with the right title and language, all loading the same bundle
// through absolute /assets/ paths that exist, and fonts bundled locally.
// Exits non-zero with one line per problem.
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const outDir = join(root, 'out');
const pages = JSON.parse(readFileSync(join(root, 'ui', 'pages.json'), 'utf8'));

const problems = [];
const problem = (text) => problems.push(text);

function checkLocalAsset(from, ref) {
  if (!ref.startsWith('/assets/')) {
    problem(`${from}: "${ref}" is not an absolute /assets/ path`);
  } else if (!existsSync(join(outDir, ref))) {
    problem(`${from}: "${ref}" does not exist in out/`);
  }
}

function checkPage(fileName, expectedTitle) {
  const path = join(outDir, fileName);
  if (!existsSync(path)) {
    problem(`${fileName}: missing`);
    return null;
  }
  const html = readFileSync(path, 'utf8');
  if (!/<html lang="es">/.test(html)) problem(`${fileName}: no <html lang="es">`);
  const titles = [...html.matchAll(/<title>([^<]*)<\/title>/g)].map((m) => m[1]);
  if (titles.length !== 1 || titles[0] !== expectedTitle) {
    problem(`${fileName}: title ${JSON.stringify(titles)}, expected "${expectedTitle}"`);
  }
  const scripts = [...html.matchAll(/<script[^>]*\ssrc="([^"]+)"/g)].map((m) => m[1]);
  const styles = [...html.matchAll(/<link[^>]*\shref="([^"]+)"/g)].map((m) => m[1]);
  if (scripts.length === 0) problem(`${fileName}: loads no script`);
  for (const ref of [...scripts, ...styles]) checkLocalAsset(fileName, ref);
  return { html, bundle: [...scripts, ...styles].sort().join(' ') };
}

if (!existsSync(outDir)) {
  console.error('check-pages: out/ does not exist; run `npm run build` first');
  process.exit(1);
}

const results = new Map();
for (const fileName of pages.routePages) results.set(fileName, checkPage(fileName, pages.appTitle));
for (const fileName of pages.notFoundPages) results.set(fileName, checkPage(fileName, pages.notFoundTitle));

const bundles = new Set([...results.values()].filter(Boolean).map((r) => r.bundle));
if (bundles.size > 1) problem(`pages load different bundles: ${[...bundles].join(' | ')}`);

const notFound = pages.notFoundPages.map((f) => results.get(f)?.html);
if (notFound.every(Boolean) && new Set(notFound).size !== 1) {
  problem(`${pages.notFoundPages.join(' and ')} differ`);
}

const assetsDir = join(outDir, 'assets');
const assets = existsSync(assetsDir) ? readdirSync(assetsDir) : [];
for (const css of assets.filter((f) => f.endsWith('.css'))) {
  const text = readFileSync(join(assetsDir, css), 'utf8');
  for (const [, raw] of text.matchAll(/url\(\s*([^)]*?)\s*\)/g)) {
    const ref = raw.replace(/^["']|["']$/g, '');
    if (ref.startsWith('data:') || ref.startsWith('#')) continue;
    checkLocalAsset(`assets/${css}`, ref);
  }
}
for (const family of ['inter-', 'playfair-display-']) {
  if (!assets.some((f) => f.startsWith(family) && f.endsWith('.woff2'))) {
    problem(`no bundled ${family}*.woff2 font in out/assets`);
  }
}

if (problems.length > 0) {
  for (const text of problems) console.error(`check-pages: ${text}`);
  process.exit(1);
}
const count = pages.routePages.length + pages.notFoundPages.length;
console.log(`check-pages: ${count} pages OK, one bundle (${[...bundles][0]})`);

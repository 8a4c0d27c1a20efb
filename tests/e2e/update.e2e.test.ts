// The update card on the settings page against the loopback test host, whose update service asks
// a loopback feed signed with throwaway minisign keys; the installer records its arguments.
import { readFile } from 'node:fs/promises';
import type { Page } from 'playwright-core';
import { afterAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { useHostAndBrowser } from './support/session';
import { eventually, type TestHost } from './support/testhost';
import { startUpdateFeed, type UpdateFeed } from './support/updateFeed';
import { snapshot } from './support/snapshot';

let host: TestHost;
let browser: BrowserSession;
let feed: UpdateFeed;

const card = (page: Page) =>
  page.locator('section').filter({ has: page.getByRole('heading', { name: 'Actualizaciones del Sistema' }) });

async function openCard(page: Page) {
  await page.goto(new URL('/settings?tab=system', host.url).href);
  await page.getByRole('heading', { name: 'Actualizaciones del Sistema' }).waitFor();
  expect(await page.getByText('v0.1.0-alpha').count()).toBe(1);
}

useHostAndBrowser('update', (started) => ({ host, browser } = started), {
  viewport: { width: 800, height: 600 },
  hostArgs: async () => {
    feed = await startUpdateFeed();
    return ['--update-feed', feed.url, '--update-pubkey', feed.pubkey];
  },
});

afterAll(async () => {
  await feed?.close();
});

describe('the update card', () => {
  it('reports the system current when the feed answers 204', async () => {
    const { page } = browser;
    feed.answer = { kind: 'none' };
    await openCard(page);
    await page.getByRole('button', { name: 'Buscar Actualizaciones' }).click();
    await page.getByText('¡Tu sistema está actualizado!').waitFor();
    expect(await page.getByRole('button', { name: 'Buscar de nuevo' }).count()).toBe(1);
  });

  it('offers a newer release without notes with the fallback text', async () => {
    const { page } = browser;
    feed.answer = { kind: 'release', version: '9.9.9', notes: '', signedBy: 'feed' };
    await page.getByRole('button', { name: 'Buscar de nuevo' }).click();
    await page.getByText('Nueva versión disponible: 9.9.9').waitFor();
    expect(await page.getByText('Se han detectado mejoras de rendimiento y nuevas características.').count()).toBe(1);
    await snapshot(page, 'update-card-available', { of: card(page) });
  });

  it('reports a package with a bad signature as a failed install; "Intentar nuevamente" checks again', async () => {
    const { page } = browser;
    feed.answer = { kind: 'release', version: '9.9.9', notes: 'Correcciones', signedBy: 'other' };
    await openCard(page);
    await page.getByRole('button', { name: 'Buscar Actualizaciones' }).click();
    await page.getByText('Correcciones', { exact: true }).waitFor();
    await page.getByRole('button', { name: 'Instalar y Reiniciar' }).click();
    const error = page.getByTestId('update-error');
    await error.getByText('Error en la búsqueda').waitFor();
    expect(await error.innerText()).toContain('Error durante la actualización');
    await snapshot(page, 'update-card-error', { of: card(page) });
    await expect(readFile(feed.argsFile, 'utf8')).rejects.toThrow(); // nothing was installed

    feed.answer = { kind: 'none' };
    await page.getByRole('button', { name: 'Intentar nuevamente' }).click();
    await page.getByText('¡Tu sistema está actualizado!').waitFor();
  });

  it('installs: the download shows, the installer runs with its arguments, the host ends with status 0', async () => {
    const { page } = browser;
    feed.answer = { kind: 'release', version: '9.9.9', notes: 'Notas de la versión', signedBy: 'feed' };
    await openCard(page);
    await page.getByRole('button', { name: 'Buscar Actualizaciones' }).click();
    await page.getByRole('button', { name: 'Instalar y Reiniciar' }).click();
    await page.getByText('Descargando...').waitFor();
    expect(await host.exited).toBe(0);
    const args = await eventually(() => readFile(feed.argsFile, 'utf8').catch(() => undefined));
    expect(args.trim().split('\n')).toEqual([
      '/P',
      '/R',
      '/UPDATE',
      '/ARGS',
      '--port',
      '0',
      '--data',
      host.dataDir,
      '--documents',
      host.documentsDir,
      '--downloads',
      host.downloadsDir,
      '--update-feed',
      feed.url,
      '--update-pubkey',
      feed.pubkey,
    ]);
  });
});

// The settings page in a real browser against the loopback test host: the tab rule, the profile
// and assistant save with the keys stored only in protected form (read back with the sqlite3
// shell and searched for in the database files' raw bytes), keys the host can no longer read,
// and the theme stored at the moment it is picked.
import { mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, afterEach, describe, expect, it } from 'vitest';
import { openBrowser, type BrowserSession } from './support/browser';
import { useHostAndBrowser, WIDE } from './support/session';
import { eventually, sqliteCli, startTestHost, type TestHost } from './support/testhost';
import { snapshot } from './support/snapshot';

const KEYS = {
  openai: 'sk-proj-Openai0123456789abcdef',
  gemini: 'AIzaSyGemini0123456789abcdefgh',
  claude: 'sk-ant-api03-Claude0123456789ab',
} as const;
type Provider = keyof typeof KEYS;
const PROVIDER_LABELS: Record<Provider, string> = {
  openai: 'ChatGPT (OpenAI)',
  gemini: 'Gemini (Google)',
  claude: 'Claude (Anthropic)',
};
const MARK = 'qmk1:';
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAIAAAADCAIAAAA2iEnWAAAAEElEQVR4nGNQnPYZiBhQKABj/wn9/EYq+gAAAABJRU5ErkJggg==',
  'base64',
);
const SAVED = 'Perfil actualizado correctamente. Recargando...';

let host: TestHost;
let browser: BrowserSession;
/** Every console message of the page, of any level. */
let consoleTexts: string[] = [];

const SMALL = { width: 800, height: 600 };

function watchConsole() {
  consoleTexts = [];
  browser.page.on('console', (message) => consoleTexts.push(message.text()));
}

/** A host on the folders of root (kept between runs) and a browser beside it. */
async function start(root: string) {
  host = await startTestHost({ root });
  browser = await openBrowser();
  await browser.page.setViewportSize(SMALL);
  watchConsole();
}

async function stop() {
  await browser?.close();
  await host?.stop();
}

/** A screenshot of the window once every finite animation has run its course. */

async function open(route: string) {
  await browser.page.goto(new URL(route, host.url).href);
  await browser.page.getByRole('heading', { name: 'Ajustes', level: 1 }).waitFor();
}

const settingsRow = async (columns: string) =>
  JSON.parse(
    await sqliteCli(host, 'quillmere.db', `SELECT json_object(${columns}) FROM settings WHERE id = 1`),
  ) as Record<string, unknown>;

async function storedKeys(): Promise<Record<string, string>> {
  const { ai_metadata } = await settingsRow(`'ai_metadata', ai_metadata`);
  return JSON.parse(String(ai_metadata)) as Record<string, string>;
}

/** Presses a save button and waits for the success message and the reload 1500 ms later. */
async function saveAndReload(page: Page, button: string) {
  const reloaded = page.waitForEvent('load');
  await page.getByRole('button', { name: button }).click();
  await page.getByRole('status').getByText(SAVED).waitFor();
  await reloaded;
  await page.getByRole('heading', { name: 'Ajustes', level: 1 }).waitFor();
}

async function openAssistantTab(page: Page) {
  await open('/settings?tab=ai');
  const toggle = page.getByRole('switch', { name: 'Asistencia por Inteligencia Artificial' });
  if ((await toggle.getAttribute('aria-checked')) !== 'true') await toggle.click();
}

function keyField(page: Page, provider: Provider) {
  return page.getByLabel(`API KEY: ${provider}`);
}

async function typeKey(page: Page, provider: Provider, key: string) {
  await page.getByRole('radio', { name: PROVIDER_LABELS[provider] }).click();
  await keyField(page, provider).fill(key);
}

async function shownKey(page: Page, provider: Provider) {
  await page.getByRole('radio', { name: PROVIDER_LABELS[provider] }).click();
  return keyField(page, provider).inputValue();
}

describe('settings page', () => {
  useHostAndBrowser(
    'settings',
    (started) => {
      ({ host, browser } = started);
      watchConsole();
    },
    { viewport: SMALL },
  );

  it('opens on the tab the address names: ai, none for an empty value, visual for an unknown one', async () => {
    const { page } = browser;
    const selected = () => page.getByRole('tab', { selected: true }).textContent();
    await open('/settings?tab=ai');
    expect(await selected()).toBe('Laboratorio IA');
    await page.getByRole('switch', { name: 'Asistencia por Inteligencia Artificial' }).waitFor();
    await open('/settings?tab=');
    expect(await selected()).toBe('Perfil');
    await page.getByText('Información Básica').waitFor();
    await open('/settings?tab=colores');
    expect(await selected()).toBe('Aspecto Visual');
    await page.getByText('Tema del Sistema').waitFor();
    await page.getByRole('tab', { name: 'Sistema y Datos' }).click();
    await page.getByText('Gestión de Copias de Seguridad').waitFor();
    expect(page.url()).toContain('?tab=colores');
  });

  it('stores the three keys only in protected form and shows them masked after the reload', async () => {
    const { page } = browser;
    await openAssistantTab(page);
    for (const provider of ['gemini', 'openai', 'claude'] as const) await typeKey(page, provider, KEYS[provider]);
    expect(await keyField(page, 'claude').getAttribute('type')).toBe('password');
    await snapshot(browser.page, 'settings-ai-800x600');
    await saveAndReload(page, 'Guardar Ajustes');

    const stored = await storedKeys();
    expect(Object.keys(stored)).toEqual(['openai', 'gemini', 'claude']);
    for (const value of Object.values(stored)) expect(value.startsWith(MARK)).toBe(true);
    expect(await settingsRow(`'ai_enabled', ai_enabled, 'ai_provider', ai_provider`)).toEqual({
      ai_enabled: 1,
      ai_provider: 'claude',
    });

    for (const provider of ['openai', 'gemini', 'claude'] as const) {
      expect(await shownKey(page, provider)).toBe(KEYS[provider]);
      expect(await keyField(page, provider).getAttribute('type')).toBe('password');
    }
    for (const file of ['quillmere.db', 'quillmere.db-wal']) {
      const bytes = await readFile(path.join(host.dataDir, file)).catch(() => Buffer.alloc(0));
      for (const key of Object.values(KEYS)) expect(bytes.includes(key), `${key} in ${file}`).toBe(false);
    }
    for (const key of Object.values(KEYS)) expect(consoleTexts.join('\n')).not.toContain(key);
  });

  it('takes a key written in the clear by an earlier version and stores it protected at the next save', async () => {
    const { page } = browser;
    const clear = JSON.stringify({ openai: 'sk-clear-legacy-key', gemini: '', claude: '' });
    await sqliteCli(
      host,
      'quillmere.db',
      `UPDATE settings SET ai_provider = 'openai', ai_metadata = '${clear}' WHERE id = 1`,
    );
    await openAssistantTab(page);
    expect(await shownKey(page, 'openai')).toBe('sk-clear-legacy-key');
    await saveAndReload(page, 'Guardar Ajustes');
    const stored = await storedKeys();
    expect(stored.openai?.startsWith(MARK)).toBe(true);
    expect(stored).toMatchObject({ gemini: '', claude: '' });
    expect(await shownKey(page, 'openai')).toBe('sk-clear-legacy-key');
  });

  it('keeps the keys and the provider when the assistant is switched off', async () => {
    const { page } = browser;
    const before = await storedKeys();
    await open('/settings?tab=ai');
    await page.getByRole('switch', { name: 'Asistencia por Inteligencia Artificial' }).click();
    await expect.poll(() => page.getByText('Motor de IA').count()).toBe(0);
    await saveAndReload(page, 'Guardar Ajustes');
    expect(await settingsRow(`'ai_enabled', ai_enabled, 'ai_provider', ai_provider`)).toEqual({
      ai_enabled: 0,
      ai_provider: 'openai',
    });
    const after = await storedKeys();
    expect(Object.keys(after)).toEqual(Object.keys(before));
    await page.getByRole('switch', { name: 'Asistencia por Inteligencia Artificial' }).click();
    expect(await shownKey(page, 'openai')).toBe('sk-clear-legacy-key');
  });

  it('writes a picked avatar file at once, but the row changes only with the save', async () => {
    const { page } = browser;
    const stored = async () => (await settingsRow(`'avatar', avatar`)).avatar;
    const userFolder = path.join(host.documentsDir, 'Quillmere', 'user');
    await open('/settings');
    await page.getByTestId('avatar-file').setInputFiles({ name: 'yo.png', mimeType: 'image/png', buffer: PNG });
    await page
      .getByRole('status')
      .getByText('Miniatura de avatar actualizada (Pulsa guardar para confirmar)')
      .waitFor();
    await page.getByAltText('Avatar', { exact: true }).waitFor();
    expect(await readdir(userFolder)).toHaveLength(1);
    await open('/settings');
    expect(await stored()).toBeNull();

    await page.getByTestId('avatar-file').setInputFiles({ name: 'yo.png', mimeType: 'image/png', buffer: PNG });
    await page.getByAltText('Avatar', { exact: true }).waitFor();
    await saveAndReload(page, 'Guardar Cambios');
    const [, second] = (await readdir(userFolder)).sort();
    expect(await stored()).toBe(path.join(userFolder, String(second)));
    await page.getByAltText('Avatar', { exact: true }).waitFor();
  });

  it('stores the social links exactly as typed into a row that held {}', async () => {
    const { page } = browser;
    await sqliteCli(host, 'quillmere.db', `UPDATE settings SET socials = '{}' WHERE id = 1`);
    await open('/settings');
    for (const label of ['X (Twitter)', 'Instagram', 'Sitio Web / Portfolio'])
      expect(await page.getByLabel(label).inputValue()).toBe('');
    await page.getByLabel('Sitio Web / Portfolio').fill('https://ana.example');
    await page.getByLabel('Nombre Público').fill('Ana Lucía');
    await snapshot(browser.page, 'settings-profile-800x600');
    await saveAndReload(page, 'Guardar Cambios');
    expect(await settingsRow(`'socials', socials, 'name', name`)).toEqual({
      socials: '{"web":"https://ana.example"}',
      name: 'Ana Lucía',
    });
  });

  it('stores a picked theme at once; it survives a reload without a save', async () => {
    const { page } = browser;
    await open('/settings?tab=visual');
    await page.getByRole('button', { name: /Jade Sanctuary/ }).click();
    await eventually(async () => ((await settingsRow(`'theme', theme`)).theme === 'jade-sanctuary' ? true : undefined));
    await page.reload();
    await page.getByRole('button', { name: /Jade Sanctuary/, pressed: true }).waitFor();
    expect(
      await page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--brand').trim()),
    ).toBe('#10b981');
    await snapshot(browser.page, 'settings-visual-800x600');
    await page.setViewportSize(WIDE);
    for (const tab of ['visual', 'ai', 'profile', 'system']) {
      await open(`/settings?tab=${tab}`);
      await snapshot(browser.page, `settings-${tab}-1440x900`);
    }
    await page.setViewportSize(SMALL);
  });

  afterEach(() => {
    expect(browser.errors).toEqual([]);
  });
});

describe('settings page when the host can no longer read a stored key', () => {
  let root: string;

  afterAll(async () => {
    await stop();
    if (root) await rm(root, { recursive: true, force: true });
  });

  it('shows the field empty, keeps the stored value on a profile save, protects a key typed anew, and saves nothing when no key can be protected', async () => {
    root = await mkdtemp(path.join(tmpdir(), 'qm-e2e-keys-'));
    await start(root);
    let page = browser.page;
    await openAssistantTab(page);
    await typeKey(page, 'gemini', KEYS.gemini);
    await saveAndReload(page, 'Guardar Ajustes');
    const first = await storedKeys();
    expect(first.gemini?.startsWith(MARK)).toBe(true);

    // Another machine's key file: what was protected here can no longer be turned back.
    await stop();
    const keyFile = path.join(root, 'data', 'keyring.key');
    expect((await readFile(keyFile, 'utf8')).trim()).toMatch(/^[A-Za-z0-9+/]{43}=$/);
    await writeFile(keyFile, Buffer.alloc(32, 7).toString('base64'), { mode: 0o600 });
    await start(root);
    page = browser.page;

    await openAssistantTab(page);
    expect(await shownKey(page, 'gemini')).toBe('');
    await page.getByRole('tab', { name: 'Perfil' }).click();
    await page.getByLabel('Nombre Público').fill('Otra Máquina');
    await saveAndReload(page, 'Guardar Cambios');
    expect(await storedKeys()).toEqual(first);

    await openAssistantTab(page);
    await typeKey(page, 'gemini', KEYS.gemini);
    await saveAndReload(page, 'Guardar Ajustes');
    const renewed = await storedKeys();
    expect(renewed.gemini?.startsWith(MARK)).toBe(true);
    expect(renewed.gemini).not.toBe(first.gemini);
    expect(await shownKey(page, 'gemini')).toBe(KEYS.gemini);
    expect(browser.errors).toEqual([]);

    // A key file that holds no key: nothing can be protected, so nothing is saved.
    await stop();
    await writeFile(keyFile, 'not a key\n', { mode: 0o600 });
    await start(root);
    page = browser.page;
    await openAssistantTab(page);
    await typeKey(page, 'openai', KEYS.openai);
    await page.getByRole('button', { name: 'Guardar Ajustes' }).click();
    await page
      .getByRole('alert')
      .getByText('No se pudieron proteger las llaves de API. No se ha guardado ningún cambio.')
      .waitFor();
    await expect.poll(() => page.getByRole('button', { name: 'Guardar Ajustes' }).isEnabled()).toBe(true);
    expect(await storedKeys()).toEqual(renewed);
    expect(consoleTexts.join('\n')).not.toContain(KEYS.openai);
  });
});

// The keyboard in a real browser: dialogs take the focus, keep it while open and give it back
// to what opened them; Escape closes the topmost dialog or menu and leaves focus mode and zen;
// Enter on a confirmation stays in it; a new chapter opens with the caret in the editor. Also the
// pages' own Spanish texts where the web view would show its built-in ones.
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { executeInPage } from './support/invoke';
import { useHostAndBrowser } from './support/session';
import { sqliteCli, type TestHost } from './support/testhost';

let host: TestHost;
let browser: BrowserSession;
let novelId = 0;

useHostAndBrowser('keyboard', (started) => ({ host, browser } = started), { viewport: { width: 1280, height: 800 } });

beforeAll(async () => {
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  [, novelId] = await executeInPage(page, "INSERT INTO novels (title, saga) VALUES ('El faro', 'Crónicas')");
  await executeInPage(
    page,
    "INSERT INTO chapters (novel_id, title, content, characters, order_index, word_count, metadata, updated_at) VALUES ($1, 'Uno', '<p>Había una vez</p>', '[]', 1, 3, '{}', '2026-03-07 12:00:00')",
    [novelId],
  );
});

async function openWorkspace(page: Page) {
  await page.goto(new URL(`/novelas/editor?id=${novelId}`, host.url).href);
  await page.getByTestId('chapter-card').first().waitFor();
}

/** The accessible name (or text) of the focused element, and whether it lies inside the open dialog. */
const focused = (page: Page) =>
  page.evaluate(() => {
    const element = document.activeElement as HTMLElement | null;
    return {
      name: element?.getAttribute('aria-label') ?? element?.getAttribute('placeholder') ?? element?.innerText?.trim(),
      placeholder: element?.getAttribute('placeholder'),
      inDialog: !!element?.closest('[role="dialog"]'),
      editor: !!element?.closest('.ProseMirror'),
    };
  });

const dialogCount = (page: Page) => page.getByRole('dialog').count();

describe('dialogs', () => {
  it('take the focus on their first field, keep it on Tab, close on Escape and give it back', async () => {
    const { page } = browser;
    await openWorkspace(page);
    const cases: Array<[opener: string, field: string, before?: () => Promise<unknown>]> = [
      ['Nuevo Proyecto', 'Ej: El Despertar de la Magia'],
      ['Editar detalles', 'Ej: El Despertar de la Magia'],
      ['Nuevo Personaje', 'Nombre Completo', () => page.getByRole('tab', { name: 'Personajes' }).click()],
    ];
    for (const [opener, field, before] of cases) {
      await before?.();
      await page.getByRole('button', { name: opener }).click();
      await page.getByRole('dialog').waitFor();
      await expect.poll(async () => (await focused(page)).inDialog).toBe(true);
      if (field !== 'Nombre Completo') expect((await focused(page)).name).toBe(field);
      for (let i = 0; i < 12; i++) {
        await page.keyboard.press('Tab');
        expect((await focused(page)).inDialog).toBe(true);
      }
      await page.keyboard.press('Escape');
      await expect.poll(() => dialogCount(page)).toBe(0);
      expect((await focused(page)).name).toBe(opener);
    }
    expect(await page.getByRole('textbox', { name: 'Nombre Completo' }).count()).toBe(0);
  });

  it('a dialog without fields focuses its button; the saga library closes on Escape', async () => {
    const { page } = browser;
    await openWorkspace(page);
    await page.getByRole('tab', { name: 'Personajes' }).click();
    await page.getByRole('button', { name: 'Biblioteca de Saga' }).click();
    await expect.poll(async () => (await focused(page)).inDialog).toBe(true);
    await page.keyboard.press('Escape');
    await expect.poll(() => dialogCount(page)).toBe(0);
    expect((await focused(page)).name).toBe('Biblioteca de Saga');
  });

  it('Enter on a confirmation answers it once; the button behind is not pressed again', async () => {
    const { page } = browser;
    await openWorkspace(page);
    await page.getByTestId('chapter-card').first().getByRole('button', { name: 'Escribir' }).click();
    await page.getByRole('button', { name: 'Historial de Versiones' }).click();
    for (const name of ['Primera', 'Segunda']) {
      await page.getByRole('button', { name: 'Crear Respaldo' }).click();
      await expect.poll(async () => (await focused(page)).placeholder).toBe('Nombre para esta versión (opcional)...');
      await page.keyboard.type(name);
      await page.keyboard.press('Enter');
      await page.getByRole('listitem').filter({ hasText: name }).waitFor();
    }
    const versions = () => sqliteCli(host, 'quillmere.db', 'SELECT count(*) FROM chapter_snapshots');
    expect(await versions()).toBe('2');

    const trash = page.getByRole('listitem').first().getByRole('button', { name: 'Eliminar' });
    await trash.focus();
    await page.keyboard.press('Enter');
    await page.getByRole('dialog', { name: 'Eliminar Versión' }).waitFor();
    await expect.poll(async () => (await focused(page)).inDialog).toBe(true);
    await page.keyboard.press('Escape');
    await expect.poll(() => dialogCount(page)).toBe(0);
    expect(await versions()).toBe('2');

    // A deletion starts on "Cancelar"; Tab reaches the action.
    await trash.focus();
    await page.keyboard.press('Enter');
    await page.getByRole('dialog', { name: 'Eliminar Versión' }).waitFor();
    await expect.poll(async () => (await focused(page)).name).toBe('Cancelar');
    await page.keyboard.press('Tab');
    expect((await focused(page)).name).toBe('Eliminar');
    await page.keyboard.press('Enter');
    await expect.poll(() => versions()).toBe('1');
    await expect.poll(() => dialogCount(page)).toBe(0);
    await page.waitForTimeout(500); // a second press would open a new confirmation by now
    expect(await dialogCount(page)).toBe(0);
    expect(await page.getByRole('listitem').count()).toBe(1);
  });
});

describe('Escape outside dialogs', () => {
  it('closes an open menu', async () => {
    const { page } = browser;
    await openWorkspace(page);
    await page.getByRole('button', { name: 'Menú de la novela' }).click();
    await page.getByRole('menu').waitFor();
    await page.keyboard.press('Escape');
    await expect.poll(() => page.getByRole('menu').count()).toBe(0);
  });

  it('leaves focus mode, then zen mode', async () => {
    const { page } = browser;
    await openWorkspace(page);
    await page.getByTestId('chapter-card').first().getByRole('button', { name: 'Escribir' }).click();
    await page.getByRole('button', { name: 'Activar Modo Zen' }).click();
    await page.getByRole('button', { name: 'Salir del Modo Zen' }).waitFor();
    const focusMode = page.getByRole('button', { name: 'Modo Enfoque' });
    await focusMode.click();
    await expect.poll(() => focusMode.getAttribute('aria-pressed')).toBe('true');
    await page.keyboard.press('Escape');
    await expect.poll(() => focusMode.getAttribute('aria-pressed')).toBe('false');
    expect(await page.getByRole('button', { name: 'Salir del Modo Zen' }).count()).toBe(1);
    await page.keyboard.press('Escape');
    await expect.poll(() => page.getByRole('button', { name: 'Salir del Modo Zen' }).count()).toBe(0);
    await page.getByRole('button', { name: 'Finalizar Edición' }).waitFor();
  });
});

describe('a new chapter', () => {
  it('opens with the caret in the editor, ready to type', async () => {
    const { page } = browser;
    await openWorkspace(page);
    await page.getByRole('button', { name: 'Nuevo Capítulo' }).click();
    await page.locator('.ProseMirror').waitFor();
    await expect.poll(async () => (await focused(page)).editor).toBe(true);
    await page.keyboard.type('Primera línea');
    await expect.poll(() => page.locator('.ProseMirror').innerText()).toBe('Primera línea');
  });
});

describe('Spanish texts', () => {
  it('the create dialog asks for a title in Spanish; dates read day/month/year', async () => {
    const { page } = browser;
    await openWorkspace(page);
    expect(await page.getByTestId('chapter-card').first().innerText()).toContain('07/03/2026');
    await page.getByRole('button', { name: 'Nuevo Proyecto' }).click();
    await page.getByRole('button', { name: 'Crear Proyecto Literario' }).click();
    await page.getByText('Completa este campo.').waitFor();
    expect(await dialogCount(page)).toBe(1);
    expect((await focused(page)).name).toBe('Ej: El Despertar de la Magia');
    await page.keyboard.type('Nueva');
    await expect.poll(() => page.getByText('Completa este campo.').count()).toBe(0);
    await page.keyboard.press('Escape');
  });

  it('ran without console errors', () => {
    expect(browser.errors).toEqual([]);
  });
});

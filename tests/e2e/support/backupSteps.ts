// The settings page's backup and restore as a user goes through them: the system tab, the backup
// button and the browser's download, the restore's confirmation and file picker.
import { execFile } from 'node:child_process';
import { mkdtemp } from 'node:fs/promises';
import path from 'node:path';
import { promisify } from 'node:util';
import type { Page } from 'playwright-core';
import type { TestHost } from './testhost';

const run = promisify(execFile);

export interface BackupScene {
  page: Page;
  host: TestHost;
  /** Where the downloaded archives go. */
  work: string;
}

/** The 13 tables of an archive, in the order it lists them. */
export const TABLES =
  'novels chapters characters locations items factions magic_systems cultures timeline_events bestiary_flora settings writing_stats notes'.split(
    ' ',
  );
export const RESTORED = 'Backup restaurado. Recargando sistema...';
export const REFUSED = 'Error al restaurar. Archivo inválido.';

export const shell = async (command: string) => (await run('sh', ['-c', command], { maxBuffer: 1 << 26 })).stdout;

/** Runs SQL with the sqlite3 shell on the application's database, waiting while the host writes. */
export const sqlOn = async (host: TestHost, statement: string) =>
  (await run('sqlite3', ['-cmd', '.timeout 5000', path.join(host.dataDir, 'quillmere.db'), statement])).stdout.trim();

export async function openSystemTab({ page, host }: BackupScene) {
  await page.goto(new URL('/settings?tab=system', host.url).href);
  await page.getByRole('button', { name: 'Descargar Backup Completo' }).waitFor();
}

/** Presses the backup button; the archive the browser downloaded, saved in a folder of its own. */
export async function backup(scene: BackupScene): Promise<{ file: string; name: string }> {
  const { page } = scene;
  await openSystemTab(scene);
  const download = page.waitForEvent('download', { timeout: 900_000 });
  // The page's message lasts a few seconds: it is watched for from the click on.
  const message = page
    .getByRole('status')
    .getByText('Copia de seguridad guardada en Descargas')
    .waitFor({ timeout: 900_000 });
  await page.getByRole('button', { name: 'Descargar Backup Completo' }).click();
  const [done] = await Promise.all([download, message]);
  const name = done.suggestedFilename();
  const file = path.join(await mkdtemp(path.join(scene.work, 'backup-')), name);
  await done.saveAs(file);
  return { file, name };
}

/** Restores the archive through the danger confirmation and the file picker; waits for the page's message. */
export async function restore(scene: BackupScene, file: string, message: string) {
  const { page } = scene;
  await openSystemTab(scene);
  await page.evaluate(() => ((window as unknown as { stayed: boolean }).stayed = true));
  await page.getByRole('button', { name: 'Importar Backup' }).click();
  await page.getByText('Restaurar Copia de Seguridad').waitFor();
  const chooser = page.waitForEvent('filechooser');
  const reloaded = message === RESTORED ? page.waitForEvent('load', { timeout: 900_000 }) : null;
  await page.getByRole('button', { name: 'Sí, buscar archivo y restaurar' }).click();
  await (await chooser).setFiles(file);
  await page
    .getByRole(message === RESTORED ? 'status' : 'alert')
    .getByText(message)
    .waitFor({ timeout: 900_000 });
  await reloaded;
}

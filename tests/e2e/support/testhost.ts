// The test host for end-to-end tests: started in a fresh temporary folder, with helpers to look
// at what it left in its data folder.
import { execFile } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { promisify } from 'node:util';
import { startTestHost, type TestHost } from './host-process.mjs';

export { startTestHost, type TestHost };

const run = promisify(execFile);

/** Addresses the host handed to the desktop's default handler, in order. */
export async function openedLinks(host: TestHost): Promise<string[]> {
  try {
    const text = await readFile(path.join(host.dataDir, 'opened-links.txt'), 'utf8');
    return text.split('\n').filter((line) => line !== '');
  } catch {
    return [];
  }
}

/** Runs one statement with the sqlite3 command-line shell on a database in the data folder. */
export async function sqliteCli(host: TestHost, file: string, sql: string): Promise<string> {
  const { stdout } = await run('sqlite3', [path.join(host.dataDir, file), sql]);
  return stdout.trim();
}

/**
 * Polls until check() returns a value other than undefined, or fails after limitMs (by default as
 * long as the browser's own waits: a busy machine is slow, not wrong).
 */
export async function eventually<T>(check: () => Promise<T | undefined>, limitMs = 30_000): Promise<T> {
  const end = Date.now() + limitMs;
  for (;;) {
    const value = await check();
    if (value !== undefined) return value;
    if (Date.now() > end) throw new Error(`condition not met within ${limitMs} ms`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

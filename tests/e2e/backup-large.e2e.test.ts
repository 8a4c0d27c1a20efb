// The backup and restore of a library larger than 256 MiB from the settings page's system tab, in
// a real browser against the loopback test host: a file of its own, as it takes as long as the
// other backup cases together. The database is compared with the sqlite3 shell's dump.
import { mkdtemp, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import {
  backup,
  openSystemTab,
  restore,
  RESTORED,
  shell,
  sqlOn,
  TABLES,
  type BackupScene,
} from './support/backupSteps';
import { useHostAndBrowser } from './support/session';

const scene = {} as BackupScene;

describe('backup and restore of a large library', () => {
  useHostAndBrowser('backup-large', ({ host, browser }) => Object.assign(scene, { host, page: browser.page }));
  beforeAll(async () => {
    scene.work = await mkdtemp(path.join(tmpdir(), 'qm-backup-large-'));
  });
  afterAll(async () => {
    await rm(scene.work, { recursive: true, force: true });
  });

  it('backs up and restores a library larger than 256 MiB: 155 locations each keeping a 1.8 MB picture', async () => {
    await openSystemTab(scene);
    await sqlOn(
      scene.host,
      `DELETE FROM novels; INSERT INTO novels (id, title) VALUES (1, 'Atlas');
      WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 155)
      INSERT INTO locations (id, novel_id, name, image)
        SELECT i, 1, 'Lugar ' || i, 'data:image/png;base64,' || hex(randomblob(900000)) FROM n;`,
    );
    // One digest per table: a difference names the table it is in. The shell waits while the host
    // holds the database (without a wait it dumps "database is locked" in place of the rows).
    const database = path.join(scene.host.dataDir, 'quillmere.db');
    const digest = async () =>
      Object.fromEntries(
        await Promise.all(
          TABLES.map(async (table) => [
            table,
            await shell(`sqlite3 -cmd '.timeout 30000' '${database}' '.dump ${table}' | sha256sum`),
          ]),
        ),
      );
    const before = await digest();
    const { file } = await backup(scene);
    expect((await stat(file)).size).toBeGreaterThan(256 * 1024 * 1024);
    await sqlOn(scene.host, "DELETE FROM locations WHERE id > 100; UPDATE novels SET title = 'Otro'");
    await restore(scene, file, RESTORED);
    expect(await digest()).toEqual(before);
  }, 1_800_000);
});

// Starts the loopback test host (build/quillmere-testhost) in a fresh temporary folder and stops
// it again. Plain JavaScript so that the end-to-end tests and the benchmarks share it.
import { spawn } from 'node:child_process';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

export function testHostBinary() {
  return process.env.QM_TESTHOST || path.join(repoRoot, 'build/quillmere-testhost');
}

const READY = /^quillmere-testhost listening on (http:\/\/127\.0\.0\.1:\d+\/)$/m;
const START_LIMIT_MS = 30_000;
const STOP_LIMIT_MS = 20_000;

// HOME and the XDG folders point into the temporary folder; no session bus, so nothing of the
// user's desktop is reached.
function isolatedEnv(root) {
  const env = { ...process.env };
  delete env.DBUS_SESSION_BUS_ADDRESS;
  return {
    ...env,
    HOME: root,
    XDG_CONFIG_HOME: path.join(root, '.config'),
    XDG_DATA_HOME: path.join(root, '.local/share'),
    XDG_CACHE_HOME: path.join(root, '.cache'),
    XDG_STATE_HOME: path.join(root, '.local/state'),
    XDG_RUNTIME_DIR: path.join(root, 'runtime'),
  };
}

// With `root`, the host runs on that folder's data/, Documents/ and Downloads/ (created when
// missing) and stop() leaves it in place: a test can prepare files there before a start and start
// again on the same folders. Without it, a fresh temporary folder is made and removed on stop.
// `args` are further options of the test host (such as its update feed).
export async function startTestHost({ binary = testHostBinary(), root: givenRoot, args = [] } = {}) {
  const root = givenRoot ?? (await mkdtemp(path.join(tmpdir(), 'qm-e2e-')));
  const removeRoot = () => (givenRoot ? Promise.resolve() : rm(root, { recursive: true, force: true }));
  const dataDir = path.join(root, 'data');
  const documentsDir = path.join(root, 'Documents');
  const downloadsDir = path.join(root, 'Downloads');
  for (const dir of [dataDir, documentsDir, downloadsDir]) await mkdir(dir, { recursive: true });
  await mkdir(path.join(root, 'runtime'), { recursive: true, mode: 0o700 });

  const child = spawn(
    binary,
    ['--port', '0', '--data', dataDir, '--documents', documentsDir, '--downloads', downloadsDir, ...args],
    {
      env: isolatedEnv(root),
      stdio: ['ignore', 'pipe', 'pipe'],
    },
  );
  let stdout = '';
  let stderr = '';
  child.stdout.setEncoding('utf8').on('data', (chunk) => (stdout += chunk));
  child.stderr.setEncoding('utf8').on('data', (chunk) => (stderr += chunk));
  const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve(code ?? signal)));

  const url = await new Promise((resolve, reject) => {
    let settled = false;
    const timer = setTimeout(() => fail(`no address line within ${START_LIMIT_MS} ms`), START_LIMIT_MS);
    function fail(why) {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      child.kill('SIGKILL');
      removeRoot().finally(() => reject(new Error(`quillmere-testhost (${binary}) did not start: ${why}\n${stderr}`)));
    }
    child.once('error', (e) => fail(e.message));
    exited.then((status) => fail(`it ended with ${status}`));
    child.stdout.on('data', () => {
      const match = READY.exec(stdout);
      if (match && !settled) {
        settled = true;
        clearTimeout(timer);
        resolve(match[1]);
      }
    });
  });

  let stopped;
  return {
    url,
    root,
    dataDir,
    documentsDir,
    downloadsDir,
    stdout: () => stdout,
    stderr: () => stderr,
    exited,
    // SIGTERM (exit event, then status 0); SIGKILL if it does not end in time. Resolves with the
    // exit status (or the signal name) and removes the temporary folder unless it was given.
    stop() {
      stopped ??= (async () => {
        if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
        const timer = setTimeout(() => child.kill('SIGKILL'), STOP_LIMIT_MS);
        const status = await exited;
        clearTimeout(timer);
        await removeRoot();
        return status;
      })();
      return stopped;
    },
  };
}

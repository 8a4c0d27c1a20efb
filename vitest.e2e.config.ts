// End-to-end tests: headless Chromium against the loopback test host (build/quillmere-testhost,
// or the binary named by QM_TESTHOST). Files run side by side, one worker per two cores: each
// file starts its own host on a free port in its own temporary folders and its own browser with
// an empty profile, so files share nothing but the test-artifacts/ folder (where names are
// claimed once per run, see support/artifacts.ts).
import os from 'node:os';
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    root: '.',
    include: ['tests/e2e/**/*.e2e.test.ts'],
    environment: 'node',
    globalSetup: ['tests/e2e/support/runSetup.ts'],
    fileParallelism: true,
    maxWorkers: Math.max(1, Math.floor(os.cpus().length / 2)),
    testTimeout: 120_000,
    hookTimeout: 120_000,
    teardownTimeout: 60_000,
    // A page fetches its code on first use and the machine may be busy: polls wait as long as the
    // browser's own waits do (30 s). A poll that holds returns at once, so this costs nothing then.
    expect: { poll: { timeout: 30_000 } },
  },
});

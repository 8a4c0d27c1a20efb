// End-to-end tests: headless Chromium against the loopback test host (build/quillmere-testhost,
// or the binary named by QM_TESTHOST). One file at a time; each starts its own host. Pictures left
// in test-artifacts/ claim their names once per run (see support/artifacts.ts).
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    root: '.',
    include: ['tests/e2e/**/*.e2e.test.ts'],
    environment: 'node',
    globalSetup: ['tests/e2e/support/runSetup.ts'],
    fileParallelism: false,
    testTimeout: 120_000,
    hookTimeout: 120_000,
    teardownTimeout: 60_000,
    // A page fetches its code on first use and the machine may be busy: polls wait up to 5 s.
    expect: { poll: { timeout: 5_000 } },
  },
});

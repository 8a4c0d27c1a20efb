// End-to-end tests: headless Chromium against the loopback test host (build/quillmere-testhost,
// or the binary named by QM_TESTHOST). Files run side by side, one worker per two cores: each
// file starts its own host on a free port in its own temporary folders and its own browser with
// an empty profile, so files share nothing but the test-artifacts/ folder (where names are
// claimed once per run, see support/artifacts.ts).
import os from 'node:os';
import { defineConfig } from 'vitest/config';
import { BaseSequencer, type TestSpecification } from 'vitest/node';

// The files that take longest, longest first: the step lasts as long as its busiest worker, and a
// long file started last holds it up alone. (Vitest orders by the last run's times when it has
// them, by file size on a fresh clone; these come first either way.)
const LONGEST = [
  'backup-large',
  'layout',
  'backup',
  'pictures',
  'export',
  'magic-cultures-bestiary',
  'sidebar',
  'settings',
  'locations',
  'plot',
];
class LongestFirst extends BaseSequencer {
  override async sort(files: TestSpecification[]) {
    const rank = (file: TestSpecification) => {
      const at = LONGEST.findIndex((name) => file.moduleId.endsWith(`/tests/e2e/${name}.e2e.test.ts`));
      return at < 0 ? LONGEST.length : at;
    };
    return (await super.sort(files)).sort((a, b) => rank(a) - rank(b));
  }
}

export default defineConfig({
  test: {
    root: '.',
    include: ['tests/e2e/**/*.e2e.test.ts'],
    environment: 'node',
    globalSetup: ['tests/e2e/support/runSetup.ts'],
    fileParallelism: true,
    sequence: { sequencer: LongestFirst },
    maxWorkers: Math.max(1, Math.floor(os.cpus().length / 2)),
    testTimeout: 120_000,
    hookTimeout: 120_000,
    teardownTimeout: 60_000,
    // A page fetches its code on first use and the machine may be busy: polls wait as long as the
    // browser's own waits do (30 s). A poll that holds returns at once, so this costs nothing then.
    expect: { poll: { timeout: 30_000 } },
  },
});

// A cover stored before pictures were checked on upload may be too big to draw:
// the export reads its size from the header and goes on without it, never
// handing it to the page's decoder.
import { execFile } from 'node:child_process';
import path from 'node:path';
import { promisify } from 'node:util';
import { afterEach, expect, it, vi } from 'vitest';
import { readCover } from './cover';

const run = promisify(execFile);
const BIG_PNG = path.resolve(__dirname, '../../../tests/e2e/support/bigPng.mjs');

afterEach(() => vi.restoreAllMocks());

it('leaves out a 20000 × 20000 PNG cover without decoding it', async () => {
  const { stdout } = await run('node', [BIG_PNG, '20000', '20000'], { encoding: 'buffer', maxBuffer: 8 << 20 });
  const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
  const decoder = vi.spyOn(globalThis, 'Image');
  expect(await readCover(`data:image/png;base64,${stdout.toString('base64')}`)).toBeNull();
  expect(decoder).not.toHaveBeenCalled();
  expect(String(logged.mock.calls[0]?.[1])).toContain('too large to draw (20000 × 20000 px)');
}, 60_000);

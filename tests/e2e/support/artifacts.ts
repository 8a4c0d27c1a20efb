// The files this run leaves in test-artifacts/ at the repository root (screenshots, pictures and
// pages made by the tests). Files run side by side, so each name is claimed once per run: a name
// already taken by this or another file fails the test that asks for it.
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { inject } from 'vitest';
import { repoRoot } from './host-process.mjs';

export const artifactsDir = path.join(repoRoot, 'test-artifacts');

/** The path of test-artifacts/<name>, which no other test of this run has claimed. */
export async function artifactPath(name: string): Promise<string> {
  const file = name.replace(/[^\w.-]+/g, '_');
  try {
    await writeFile(path.join(inject('artifactClaims'), file), '', { flag: 'wx' });
  } catch (error) {
    if ((error as NodeJS.ErrnoException).code === 'EEXIST') {
      throw new Error(`the artifact name ${file} is already used by another test of this run`, { cause: error });
    }
    throw error;
  }
  await mkdir(artifactsDir, { recursive: true });
  return path.join(artifactsDir, file);
}

// Once per end-to-end run, before any file starts: a folder where the files running side by
// side claim the names of the pictures they leave in test-artifacts/, so that no two of them
// write over each other's.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import type { TestProject } from 'vitest/node';

declare module 'vitest' {
  export interface ProvidedContext {
    artifactClaims: string;
  }
}

export default async function setup(project: TestProject) {
  const claims = await mkdtemp(path.join(tmpdir(), 'qm-e2e-artifacts-'));
  project.provide('artifactClaims', claims);
  return () => rm(claims, { recursive: true, force: true });
}

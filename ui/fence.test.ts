// @vitest-environment node
// The folder fence of the lint step, tried on imports written for the purpose:
// the resolved path decides, however deep the importing file lies.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { ESLint } from 'eslint';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { importProblems } from '../scripts/check-imports.mjs';

const ROOT = path.resolve(__dirname, '..');
const FENCE_RULES = ['import-x/no-restricted-paths', 'no-restricted-imports'];

describe('the lint fence between folders', () => {
  const eslint = new ESLint({ cwd: ROOT });
  const fenceErrors = async (file: string, code: string) => {
    const [result] = await eslint.lintText(code, { filePath: path.join(ROOT, file) });
    return (result?.messages ?? []).filter((message) => FENCE_RULES.includes(message.ruleId ?? '')).length;
  };

  it.each([
    [
      'a deep file into another feature',
      'ui/library/a/b/c/d/Deep.ts',
      "import '../../../../../overview/NovelOverviewPage';",
      1,
    ],
    ['a deep file through the index', 'ui/library/a/b/c/d/Deep.ts', "import '../../../../../overview';", 0],
    ['the overview into the library', 'ui/overview/x.ts', "import { NovelCard } from '../library/NovelCard';", 1],
    [
      'a re-export out of a feature',
      'ui/workspace/x.ts',
      "export { CharacterAvatar } from '../characters/CharacterAvatar';",
      1,
    ],
    ['a route loading a page lazily', 'ui/Routes.tsx', "void import('./settings/ProfileTab');", 1],
    ['a route through the index', 'ui/Routes.tsx', "void import('./settings');", 0],
    ['data into a feature', 'ui/data/tables/x.ts', "import '../../frame';", 1],
    ['shared into a feature', 'ui/shared/menu/x.ts', "import '../../workspace';", 1],
    ['data into shared', 'ui/data/x.ts', "import { cn } from '../shared/cn';", 1],
    ['shared onto data', 'ui/shared/x.ts', "import { logFailure } from '../data/failure';", 0],
    ['within a feature', 'ui/characters/a/b/x.ts', "import '../../cast/CastPanel';", 0],
  ])('%s', async (_case, file, code, errors) => {
    expect(await fenceErrors(file, code)).toBe(errors);
  });
});

describe('the import check', () => {
  let dir: string;
  const write = (file: string, text: string) => {
    fs.mkdirSync(path.dirname(path.join(dir, file)), { recursive: true });
    fs.writeFileSync(path.join(dir, file), text);
  };

  beforeAll(() => {
    dir = fs.mkdtempSync(path.join(os.tmpdir(), 'imports-'));
    write('tsconfig.json', JSON.stringify({ compilerOptions: { moduleResolution: 'bundler', module: 'ESNext' } }));
    // A module loop inside one folder.
    write('loop/a.ts', "import { b } from './b';\nexport const a = () => b;");
    write('loop/b.ts', "import { a } from './a';\nexport const b = () => a;");
    // Two folders that import each other through modules that form no loop.
    write('upper/top.ts', "import { low } from '../lower/low';\nexport const top = low;");
    write('upper/helper.ts', 'export const helper = 1;');
    write('lower/low.ts', 'export const low = 1;');
    write('lower/uses.ts', "import { helper } from '../upper/helper';\nexport const uses = helper;");
    // Types only, and a lazy load: a type import is no dependency, a lazy one is.
    write('types/a.ts', "import type { B } from './b';\nexport type A = B | 1;");
    write('types/b.ts', "import { type A } from './a';\nexport type B = A | 2;");
    write('lazy/a.ts', "export const load = () => import('./b');");
    write('lazy/b.ts', "import { load } from './a';\nexport const again = load;");
  });
  afterAll(() => fs.rmSync(dir, { recursive: true, force: true }));

  it('names every module loop and every loop of folders, and nothing else', () => {
    expect(importProblems(dir).sort()).toEqual([
      'folders importing each other: lower -> upper -> lower',
      'import cycle of 2 modules: lazy/a.ts -> lazy/b.ts -> lazy/a.ts',
      'import cycle of 2 modules: loop/a.ts -> loop/b.ts -> loop/a.ts',
    ]);
  });
});

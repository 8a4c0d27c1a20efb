// Lint rules of the pages and their tests. Besides the usual checks they keep
// the folder boundaries: a feature reaches another feature only through its
// index.ts, data/ and shared/ reach no feature, data/ does not reach shared/,
// and SQL text stays in data/. Import cycles are found by
// scripts/check-imports.mjs, which the lint step runs after these rules.
import js from '@eslint/js';
import globals from 'globals';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';
import importX, { createNodeResolver } from 'eslint-plugin-import-x';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = path.dirname(fileURLToPath(import.meta.url));

// Every folder of ui/ is a feature, except the two layers the features stand on (shared/ on data/).
const LAYERS = ['data', 'shared'];
const FEATURES = fs
  .readdirSync(path.join(ROOT, 'ui'), { withFileTypes: true })
  .filter((entry) => entry.isDirectory() && !LAYERS.includes(entry.name))
  .map((entry) => entry.name);

// Checked on the resolved path of every import (static, re-export or dynamic), whatever its depth.
const FENCE = [
  // A feature, and the routes in ui/ itself, reach another feature only through its index.ts.
  ...[null, ...FEATURES].flatMap((own) =>
    FEATURES.filter((other) => other !== own).map((other) => ({
      target: own ? `ui/${own}` : 'ui/*.{ts,tsx}',
      from: `ui/${other}`,
      except: ['./index.ts'],
      message: 'Import another feature through its index.ts (the folder itself).',
    })),
  ),
  {
    target: LAYERS.map((layer) => `ui/${layer}`),
    from: FEATURES.map((feature) => `ui/${feature}`),
    message: 'data/ and shared/ import no feature.',
  },
  {
    target: 'ui/data',
    from: 'ui/shared',
    message: 'data/ is the bottom layer: shared/ builds on it, not the other way.',
  },
];

const NO_DATABASE_ACCESS = {
  regex: '/data/(connection|store)$',
  importNames: ['getDb', 'withStore', 'SqlConnection'],
  message: 'Features read and write through the table modules of data/tables/.',
};

// Statement text in a string or a template, such as "SELECT * FROM", "UPDATE x SET", "DELETE FROM".
const SQL =
  '/\\b(SELECT\\s[\\s\\S]*\\sFROM|INSERT\\s+INTO|UPDATE\\s+\\w+\\s+SET|DELETE\\s+FROM|CREATE\\s+(TABLE|INDEX)|ALTER\\s+TABLE|PRAGMA\\s)/';
const NO_SQL = [
  { selector: `Literal[value=${SQL}]`, message: 'SQL belongs in the table modules of data/tables/.' },
  { selector: `TemplateElement[value.raw=${SQL}]`, message: 'SQL belongs in the table modules of data/tables/.' },
];

export default tseslint.config(
  // host/ and tests/window/ belong to the host and its window tests.
  { ignores: ['out/**', 'build*/**', 'node_modules/**', 'test-artifacts/**', 'host/**', 'tests/window/**'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ['**/*.{ts,tsx,js,mjs}'],
    languageOptions: {
      ecmaVersion: 2023,
      sourceType: 'module',
      globals: { ...globals.browser, ...globals.node },
    },
    rules: {
      'no-duplicate-imports': ['error', { allowSeparateTypeImports: true }],
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
      '@typescript-eslint/consistent-type-imports': ['error', { fixStyle: 'inline-type-imports' }],
      // Open metadata shapes are interfaces that the owning page's module extends.
      '@typescript-eslint/no-empty-object-type': ['error', { allowInterfaces: 'with-single-extends' }],
    },
  },
  {
    files: ['ui/**/*.{ts,tsx}'],
    plugins: { 'react-hooks': reactHooks },
    rules: {
      // The hook rules proper; the compiler-oriented checks of the plugin's preset assume the
      // React Compiler, which these pages do not use.
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'error',
      'no-console': 'error',
      'no-restricted-syntax': ['error', ...NO_SQL],
    },
  },
  {
    files: ['ui/**/*.{ts,tsx}'],
    plugins: { 'import-x': importX },
    settings: { 'import-x/resolver-next': [createNodeResolver({ extensions: ['.ts', '.tsx', '.js', '.json'] })] },
    rules: { 'import-x/no-restricted-paths': ['error', { basePath: ROOT, zones: FENCE }] },
  },
  {
    // Features have no database handle; tests may open the database to set up their fixtures.
    files: ['ui/**/*.{ts,tsx}'],
    ignores: ['ui/data/**'],
    rules: { 'no-restricted-imports': ['error', { patterns: [NO_DATABASE_ACCESS] }] },
  },
  {
    // The data layer writes the statements; the failure helpers are the console's one door.
    files: ['ui/data/**/*.{ts,tsx}'],
    rules: { 'no-restricted-syntax': 'off' },
  },
  {
    files: ['ui/data/failure.ts'],
    rules: { 'no-console': 'off' },
  },
  {
    // Tests set up their fixtures with SQL and watch the console.
    files: ['**/*.test.{ts,tsx}', 'ui/testing.setup.ts', 'ui/data/testing/**'],
    rules: { 'no-console': 'off', 'no-restricted-syntax': 'off' },
  },
  {
    files: ['ui/**/*.test.{ts,tsx}'],
    rules: { 'no-restricted-imports': 'off', 'import-x/no-restricted-paths': 'off' },
  },
);

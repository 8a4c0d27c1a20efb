// Lint rules of the pages and their tests. Besides the usual checks they keep
// the folder boundaries: a feature reaches another feature only through its
// index.ts, data/ and shared/ reach no feature, and SQL text stays in data/.
import js from '@eslint/js';
import globals from 'globals';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

const FEATURES = [
  'frame',
  'library',
  'workspace',
  'dashboard',
  'settings',
  'export',
  'sheets',
  'characters',
  'world',
  'assistant',
];

// Paths are matched by how deep the importing file lies under ui/: from ui/workspace/page/x.ts,
// ui/ is "../../", so "../../frame" is the frame's index and "../../frame/modals/x" is inside it.
const up = (depth) => (depth === 0 ? '\\./' : `(\\.\\./){${depth}}`);
const featureRegex = (features, depth, inside) => `^${up(depth)}(${features.join('|')})${inside ? '/.+' : '(/.*)?'}$`;
const DEPTHS = [0, 1, 2, 3, 4];
const atDepth = (folder, depth) => `ui/${folder}${'*/'.repeat(depth)}*.{ts,tsx}`.replace('ui//', 'ui/');

/** Inside a feature: another feature's files only through its index.ts (the folder itself). */
const viaIndexOnly = (own, depth) => ({
  regex: featureRegex(
    FEATURES.filter((feature) => feature !== own),
    depth,
    true,
  ),
  message: 'Import another feature through its index.ts (the folder itself).',
});

/** data/ and shared/ import no feature at all. */
const noFeature = (depth) => ({
  regex: featureRegex(FEATURES, depth, false),
  message: 'data/ and shared/ import no feature.',
});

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

const restrictImports = (patterns) => ['error', { patterns }];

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
  // Features (and the routes in ui/ itself): other features through their index only; no
  // database handle. Tests may open the database to set up their fixtures.
  ...[null, ...FEATURES].flatMap((feature) =>
    DEPTHS.slice(feature ? 1 : 0, feature ? undefined : 1).map((depth) => ({
      files: [feature ? atDepth(`${feature}/`, depth - 1) : 'ui/*.{ts,tsx}'],
      rules: {
        'no-restricted-imports': restrictImports([viaIndexOnly(feature, depth), NO_DATABASE_ACCESS]),
      },
    })),
  ),
  ...['data', 'shared'].flatMap((folder) =>
    DEPTHS.slice(1).map((depth) => ({
      files: [atDepth(`${folder}/`, depth - 1)],
      rules: { 'no-restricted-imports': restrictImports([noFeature(depth)]) },
    })),
  ),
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
    rules: { 'no-restricted-imports': 'off' },
  },
);

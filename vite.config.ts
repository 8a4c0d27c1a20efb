import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';
import type { Plugin } from 'vite';
import { defineConfig } from 'vitest/config';
import { readFileSync } from 'node:fs';
import pages from './ui/pages.json' with { type: 'json' };
import { APP_THEMES, themeVariables } from './ui/frame/theme/themes';

// Every route gets its own exported HTML file so that the host can serve
// "/novelas" as "/novelas.html" and so on. All of them carry the same head and
// the same script bundle (the router decides what to show on the client), so
// they are copies of the one built index.html; the not-found pages differ only
// in their title.
function exportRoutePages(): Plugin {
  const appTitleTag = `<title>${pages.appTitle}</title>`;
  return {
    name: 'quillmere-export-route-pages',
    apply: 'build',
    enforce: 'post',
    generateBundle(_options, bundle) {
      const index = bundle['index.html'];
      if (!index || index.type !== 'asset') {
        this.error('index.html is missing from the build output');
      }
      const html = String(index.source);
      if (!html.includes(appTitleTag)) {
        this.error(`index.html has no ${appTitleTag}`);
      }
      for (const fileName of pages.routePages) {
        if (fileName === 'index.html') continue;
        this.emitFile({ type: 'asset', fileName, source: html });
      }
      const notFound = html.replace(appTitleTag, `<title>${pages.notFoundTitle}</title>`);
      for (const fileName of pages.notFoundPages) {
        this.emitFile({ type: 'asset', fileName, source: notFound });
      }
    },
  };
}

// The colours the host puts on the window and on each page it serves before any script runs:
// the style sheet's default colour variables (its :root rule) and every theme's variables.
function exportThemeTable(): Plugin {
  return {
    name: 'quillmere-export-theme-table',
    apply: 'build',
    generateBundle() {
      const css = readFileSync(new URL('./ui/frame/styles/global.css', import.meta.url), 'utf8');
      const root = /:root\s*\{([^}]*)\}/.exec(css)?.[1] ?? '';
      const defaults = Object.fromEntries(
        [...root.matchAll(/(--[\w-]+)\s*:\s*([^;]+);/g)].map((m) => [m[1], m[2].trim()]),
      );
      if (!defaults['--background']) this.error('global.css has no --background in its :root rule');
      const themes = APP_THEMES.map((theme) => ({
        id: theme.id,
        variables: Object.fromEntries(themeVariables(theme)),
      }));
      this.emitFile({ type: 'asset', fileName: 'themes.json', source: JSON.stringify({ defaults, themes }) });
    },
  };
}

export default defineConfig({
  root: 'ui',
  base: '/',
  plugins: [react(), tailwindcss(), exportRoutePages(), exportThemeTable()],
  // Workers are modules, so that they can share the pages' split code.
  worker: { format: 'es' },
  build: {
    outDir: '../out',
    emptyOutDir: true,
    assetsDir: 'assets',
    // Fonts and other assets stay separate files; the host serves them from its table.
    assetsInlineLimit: 0,
  },
  test: {
    environment: 'jsdom',
    include: ['**/*.test.{ts,tsx}'],
    setupFiles: ['./testing.setup.ts'],
    testTimeout: 120_000,
    hookTimeout: 30_000,
  },
});

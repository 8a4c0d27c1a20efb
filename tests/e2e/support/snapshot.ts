// Screenshots that also check what they show. A snapshot is taken once the page has stopped
// moving, and fails its test when the layout is wrong: the page scrolls sideways, a heading breaks
// a word across lines, or a control that must be reached (a menu entry, a toolbar or header
// button, an open dialog, its title and buttons) lies outside the window.
import type { Locator, Page } from 'playwright-core';
import { expect } from 'vitest';
import { artifactPath } from './artifacts';
import { settle } from './settle';

/** What is wrong with the page's layout as shown now; empty when nothing is. */
export function layoutProblems(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const problems: string[] = [];
    const root = document.documentElement;
    if (root.scrollWidth > root.clientWidth) {
      problems.push(`the page scrolls sideways (${root.scrollWidth} > ${root.clientWidth})`);
    }
    const shown = (element: Element) => {
      const rect = element.getBoundingClientRect();
      return rect.width > 0 && rect.height > 0 && getComputedStyle(element).visibility !== 'hidden';
    };
    // A word is broken when its own text spans more than one line.
    for (const heading of document.querySelectorAll('h1, h2, h3')) {
      if (!shown(heading)) continue;
      const walker = document.createTreeWalker(heading, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const text = node.textContent ?? '';
        for (const match of text.matchAll(/\S+/g)) {
          const range = document.createRange();
          range.setStart(node, match.index);
          range.setEnd(node, match.index + match[0].length);
          const lines = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
          if (lines.size > 1) problems.push(`heading "${heading.textContent}" breaks the word "${match[0]}"`);
        }
      }
    }
    // With a dialog open only the dialog counts: what lies behind it is out of reach. Its title
    // and its buttons (those of its header and footer, not of the body that scrolls) must show.
    const controls = document.querySelectorAll(
      document.querySelector('[role="dialog"]')
        ? '[role="dialog"], [data-dialog-part] :is(h2, h3, button)'
        : '[role="menuitem"], [role="menuitemradio"], [data-testid="editor-toolbar"] button, ' +
            '[data-testid="app-header"] button, [data-testid="session-bar"] button',
    );
    for (const control of controls) {
      if (!shown(control)) continue;
      const rect = control.getBoundingClientRect();
      if (rect.left < 0 || rect.top < 0 || rect.right > innerWidth + 0.5 || rect.bottom > innerHeight + 0.5) {
        const name = control.getAttribute('aria-label') ?? control.textContent?.trim() ?? control.tagName;
        problems.push(`"${name}" lies outside the window (${Math.round(rect.left)},${Math.round(rect.top)})`);
      }
    }
    return problems;
  });
}

export interface SnapshotOptions {
  /** The whole scrolled page rather than the window. */
  fullPage?: boolean;
  /** Only this element. */
  of?: Locator;
  /** Every scrolled box back at its top first, to show the page as it opens. */
  fromTop?: boolean;
}

/**
 * Waits for the page to settle, checks its layout and keeps a screenshot as
 * test-artifacts/<name>.png (also when the check fails, to show what is wrong). Resolves with
 * the file's path.
 */
export async function snapshot(page: Page, name: string, options: SnapshotOptions = {}): Promise<string> {
  if (options.fromTop) await page.evaluate(() => document.querySelectorAll('*').forEach((box) => box.scrollTo?.(0, 0)));
  await settle(page);
  const problems = await layoutProblems(page); // before the screenshot, which may move the page
  const file = await artifactPath(`${name}.png`);
  if (options.of) await options.of.screenshot({ path: file });
  else await page.screenshot({ path: file, fullPage: options.fullPage ?? false });
  expect({ name, problems }).toEqual({ name, problems: [] });
  return file;
}

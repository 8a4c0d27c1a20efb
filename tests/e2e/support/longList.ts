// Moving through a long list that draws only the rows near the screen, as a person does.
import type { Page } from 'playwright-core';

/** Scrolls to the end of the page: again once the rows the scroll brought are measured, reaching the true end. */
export async function scrollToEnd(page: Page): Promise<void> {
  for (let i = 0; i < 3; i++) {
    await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
    await page.waitForTimeout(150);
  }
}

/**
 * Presses Tab the given number of times, one key at a time as a person presses it: the rows the
 * scroll brings are drawn before the next key. Resolves with the focused element's aria-label and
 * the aria-label of the article holding it.
 */
export async function tabThrough(page: Page, times: number): Promise<{ label: string | null; card?: string | null }> {
  for (let i = 0; i < times; i++) {
    await page.keyboard.press('Tab');
    await page.evaluate(
      () => new Promise((settled) => requestAnimationFrame(() => requestAnimationFrame(() => settled(null)))),
    );
  }
  return page.evaluate(() => {
    const element = document.activeElement as HTMLElement;
    return { label: element.getAttribute('aria-label'), card: element.closest('article')?.getAttribute('aria-label') };
  });
}

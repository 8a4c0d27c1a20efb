// Waiting for the page to stop moving, rather than for a fixed time: animations and transitions,
// script-driven motion, pictures and fonts.
import type { BrowserContext, Page } from 'playwright-core';

/**
 * Counts the page's animation-frame requests from its first script on. Script-driven motion (the
 * animation library's springs and delayed entrances, the canvas's eased moves) asks for a frame
 * each frame until it ends and does not show in document.getAnimations().
 */
export async function countFrameRequests(context: BrowserContext): Promise<void> {
  await context.addInitScript(() => {
    const request = window.requestAnimationFrame.bind(window);
    const frames = { requests: 0, request };
    Object.defineProperty(window, '__qmFrames', { value: frames });
    window.requestAnimationFrame = (callback) => {
      frames.requests++;
      return request(callback);
    };
  });
}

/** How long nothing may move before the page counts as still. */
const QUIET_MS = 250;
const SETTLE_LIMIT_MS = 15_000;

/**
 * Waits until the page has been still for a while: no finite animation or transition running
 * (endless ones, such as a spinner, never end and are left alone), no script asking for animation
 * frames, every picture loaded and the fonts ready.
 */
export async function settle(page: Page): Promise<void> {
  const moving = await page.evaluate(
    async ([quietMs, limitMs]) => {
      const frames = (window as unknown as { __qmFrames: { requests: number; request: typeof requestAnimationFrame } })
        .__qmFrames;
      const nextFrame = () => new Promise((resolve) => frames.request(resolve));
      const running = () => {
        const what = document
          .getAnimations()
          .filter((a) => a.playState === 'running' && a.effect && a.effect.getTiming().iterations !== Infinity)
          .map(
            (a) => `animation ${(a as CSSAnimation).animationName ?? (a as CSSTransition).transitionProperty ?? a.id}`,
          );
        if (![...document.images].every((image) => image.complete)) what.push('a picture still loading');
        if (document.fonts.status !== 'loaded') what.push('fonts still loading');
        return what;
      };
      const end = performance.now() + limitMs;
      let requests = frames.requests;
      let stillSince = performance.now();
      for (;;) {
        await nextFrame();
        const now = performance.now();
        const what = running();
        if (frames.requests !== requests) what.push('a script asking for animation frames');
        requests = frames.requests;
        if (what.length > 0) stillSince = now;
        else if (now - stillSince >= quietMs) return [];
        if (now > end) return what;
      }
    },
    [QUIET_MS, SETTLE_LIMIT_MS] as const,
  );
  if (moving.length > 0) throw new Error(`the page did not settle: ${moving.join(', ')}`);
}

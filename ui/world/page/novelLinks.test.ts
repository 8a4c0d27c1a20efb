import { describe, expect, it } from 'vitest';
import { intentFor, settleIntent, shownLinks, type NovelLinks } from './novelLinks';

describe('linked novels', () => {
  it('shows pending intents at once and keeps them in click order', () => {
    let links: NovelLinks = { stored: [1, 2, 3], pending: [] };
    const unlink = intentFor(links, 1);
    links = { ...links, pending: [unlink] };
    const relink = intentFor(links, 1);
    links = { ...links, pending: [unlink, relink] };
    expect([unlink.link, relink.link]).toEqual([false, true]);
    expect(shownLinks(links)).toEqual([2, 3, 1]);
    links = settleIntent(links, unlink, true);
    expect(links.stored).toEqual([2, 3]);
    expect(shownLinks(settleIntent(links, relink, true))).toEqual([2, 3, 1]);
  });

  it('drops an intent that failed to store: the box shows the stored state', () => {
    const unlink = { novelId: 2, link: false };
    const link = { novelId: 4, link: true };
    const links: NovelLinks = { stored: [1, 2], pending: [unlink, link] };
    expect(shownLinks(links)).toEqual([1, 4]);
    const failed = settleIntent(links, unlink, false);
    expect(shownLinks(failed)).toEqual([1, 2, 4]);
    expect(shownLinks(settleIntent(failed, link, false))).toEqual([1, 2]);
  });
});

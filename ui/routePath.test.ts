import { describe, expect, it } from 'vitest';
import { routeFromPagePath } from './routePath';

describe('routeFromPagePath', () => {
  it.each([
    ['/index.html', '/'],
    ['/novelas.html', '/novelas'],
    ['/novelas/editor.html', '/novelas/editor'],
    ['/novelas/index.html', '/novelas'],
    ['/', '/'],
    ['/novelas/editor', '/novelas/editor'],
  ])('%s -> %s', (page, route) => expect(routeFromPagePath(page)).toBe(route));
});

// The window opens a page by its file name ("/index.html", "/novelas/editor.html"); the
// router knows the routes ("/", "/novelas/editor"). Rewrite the address once, before routing.
export function routeFromPagePath(pathname: string): string {
  if (!pathname.endsWith('.html')) return pathname;
  const route = pathname.slice(0, -'.html'.length).replace(/\/index$/, '');
  return route === '' ? '/' : route;
}

export function normalizePageAddress(): void {
  const { pathname, search, hash } = window.location;
  const route = routeFromPagePath(pathname);
  if (route !== pathname) window.history.replaceState(window.history.state, '', route + search + hash);
}

import { describe, expect, it } from 'vitest';
import { authorInitials, isActiveEntry, NAV_ENTRIES, versionLabel } from './navigation';

const activeLabels = (path: string) => NAV_ENTRIES.filter((e) => isActiveEntry(e.path, path)).map((e) => e.label);

describe('sidebar rules', () => {
  it.each([
    ['/', ['Dashboard']],
    ['/novelas', ['Mis Novelas']],
    ['/novelas/editor', ['Mis Novelas']],
    ['/novela', []],
    ['/personajes', ['Personajes']],
    ['/worldbuilding', ['Worldbuilding']],
    ['/settings', ['Ajustes']],
  ])('on %s the active entries are %j', (path, labels) => {
    expect(activeLabels(path)).toEqual(labels);
  });

  it.each([
    ['2.0.0-rc3', '2.0.0-rc3'],
    ['2.0.0', '2.0.0-rc1'],
    ['1.0.3', '1.0.3-rc1'],
    ['1.0.0-rc1', '1.0.0-rc1'],
  ])('version %s is shown as %s', (version, shown) => {
    expect(versionLabel(version)).toBe(shown);
  });

  it.each([
    ['ana', 'AN'],
    ['Éloïse', 'ÉL'],
    ['x', 'X'],
    ['', 'QM'],
    [null, 'QM'],
  ])('the author %j has the initials %s', (name, initials) => {
    expect(authorInitials(name)).toBe(initials);
  });
});

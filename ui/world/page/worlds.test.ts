import { describe, expect, it } from 'vitest';
import type { Novel } from '../../data/types';
import { buildWorlds, searchWorlds } from './worlds';

const novel = (id: number, title: string, saga: string | null, image = ''): Novel =>
  ({ id, title, saga, image }) as Novel;

describe('buildWorlds', () => {
  it.each([
    [
      'two novels of a saga and one alone give two worlds',
      [novel(1, 'A', 'Sur'), novel(3, 'C', null), novel(2, 'B', 'Sur')],
      [
        { id: 'Sur', name: 'Sur', isSaga: true, novels: [1, 2] },
        { id: 'single_3', name: 'C', isSaga: false, novels: [3] },
      ],
    ],
    [
      'a novel whose saga is the empty text forms its own world',
      [novel(4, 'D', ''), novel(5, 'E', '')],
      [
        { id: 'single_4', name: 'D', isSaga: false, novels: [4] },
        { id: 'single_5', name: 'E', isSaga: false, novels: [5] },
      ],
    ],
  ])('%s', (_case, novels, expected) => {
    const worlds = buildWorlds(novels).map((world) => ({ ...world, novels: world.novels.map((n) => n.id) }));
    expect(worlds.map(({ image: _image, ...world }) => world)).toEqual(expected);
  });

  it('gives a saga world the picture of its first novel that has one', () => {
    const [world] = buildWorlds([novel(1, 'A', 'Sur'), novel(2, 'B', 'Sur', '/b.png'), novel(3, 'C', 'Sur', '/c.png')]);
    expect(world?.image).toBe('/b.png');
  });

  it('finds worlds by name ignoring letter case', () => {
    const worlds = buildWorlds([novel(1, 'A', 'Crónicas del Sur'), novel(2, 'Nieve', null)]);
    expect(searchWorlds(worlds, 'SUR').map((world) => world.id)).toEqual(['Crónicas del Sur']);
  });
});

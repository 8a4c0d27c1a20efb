import { describe, expect, it } from 'vitest';
import { dominantColors, toHex, type Rgb } from './dominantColors';

const pixels = (...runs: [Rgb, number][]) =>
  runs.flatMap(([rgb, count]) => Array.from({ length: count }, () => [...rgb, 255])).flat();

describe('dominantColors', () => {
  it('finds three bands, the largest first', () => {
    const colors = dominantColors(pixels([[200, 30, 30], 50], [[30, 200, 30], 40], [[30, 30, 200], 30]), 3);
    expect(colors).toEqual([
      [200, 30, 30],
      [30, 200, 30],
      [30, 30, 200],
    ]);
  });

  it('averages noise inside a band and ignores transparent pixels', () => {
    const noisy = pixels([[100, 0, 0], 10], [[110, 0, 0], 10], [[0, 0, 250], 25]);
    const transparent = [255, 255, 255, 0];
    expect(dominantColors([...noisy, ...transparent], 2)).toEqual([
      [0, 0, 250],
      [105, 0, 0],
    ]);
  });

  it('repeats the colour of a plain picture and gives nothing for an empty one', () => {
    expect(dominantColors(pixels([[1, 2, 3], 5]), 3)).toEqual([
      [1, 2, 3],
      [1, 2, 3],
      [1, 2, 3],
    ]);
    expect(dominantColors([], 3)).toEqual([]);
  });

  it('writes lower-case #rrggbb with leading zeros', () => {
    expect(toHex([10, 171, 255])).toBe('#0aabff');
  });
});

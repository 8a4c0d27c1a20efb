import { describe, expect, it } from 'vitest';
import { radarDistance, radarPoint } from './radar';

describe('radar geometry', () => {
  it.each([
    [-3, 7],
    [0, 38.5],
    [3, 70],
  ])('value %d lies %d from the centre', (value, distance) => {
    expect(radarDistance(value)).toBeCloseTo(distance, 10);
  });

  it('puts the first spoke straight up and goes clockwise', () => {
    const up = radarPoint(0, 4, 3);
    expect(up.x).toBeCloseTo(100);
    expect(up.y).toBeCloseTo(30);
    const right = radarPoint(1, 4, 3);
    expect(right.x).toBeCloseTo(170);
    expect(right.y).toBeCloseTo(100);
  });
});

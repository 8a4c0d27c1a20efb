// Geometry of the personality radar: 200 by 200, centre (100, 100), radius 70.

export const RADAR_CENTER = 100;
export const RADAR_RADIUS = 70;
const LABEL_DISTANCE = 85;

/** Angle of spoke i of n: the first straight up, then clockwise. */
export const spokeAngle = (index: number, count: number) => (index * 2 * Math.PI) / count - Math.PI / 2;

/** Distance of a trait value (-3 to 3) from the centre: 7 at -3, 70 at 3. */
export const radarDistance = (value: number) => RADAR_RADIUS * (0.1 + (0.9 * (value + 3)) / 6);

export function polar(angle: number, distance: number): { x: number; y: number } {
  return { x: RADAR_CENTER + distance * Math.cos(angle), y: RADAR_CENTER + distance * Math.sin(angle) };
}

export const radarPoint = (index: number, count: number, value: number) =>
  polar(spokeAngle(index, count), radarDistance(value));

export const labelPoint = (index: number, count: number) => polar(spokeAngle(index, count), LABEL_DISTANCE);

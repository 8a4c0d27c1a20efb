// Representative colours of a picture by median cut: the pixels are split
// into boxes along their widest channel until there are as many boxes as
// colours wanted, and each box gives its average colour, largest box first.

export type Rgb = [number, number, number];

type Box = Rgb[];

function channelRange(box: Box, channel: number): number {
  let low = 255;
  let high = 0;
  for (const pixel of box) {
    low = Math.min(low, pixel[channel]!);
    high = Math.max(high, pixel[channel]!);
  }
  return high - low;
}

const widestChannel = (box: Box) =>
  [0, 1, 2].reduce((best, channel) => (channelRange(box, channel) > channelRange(box, best) ? channel : best), 0);

/** Splits at the median value of the widest channel, so a run of equal values stays in one box. */
function split(box: Box): [Box, Box] | null {
  const channel = widestChannel(box);
  if (channelRange(box, channel) === 0) return null;
  const sorted = [...box].sort((a, b) => a[channel]! - b[channel]!);
  const median = sorted[Math.floor(sorted.length / 2)]![channel]!;
  let cut = sorted.findIndex((pixel) => pixel[channel]! > median);
  if (cut < 0) cut = sorted.findIndex((pixel) => pixel[channel]! >= median);
  return [sorted.slice(0, cut), sorted.slice(cut)];
}

function average(box: Box): Rgb {
  const sum = [0, 0, 0];
  for (const pixel of box) for (let channel = 0; channel < 3; channel++) sum[channel]! += pixel[channel]!;
  return sum.map((total) => Math.round(total / box.length)) as Rgb;
}

/** count colours of the RGBA pixels (near-transparent ones left out); repeated when the picture has fewer. */
export function dominantColors(rgba: ArrayLike<number>, count: number): Rgb[] {
  const pixels: Box = [];
  for (let i = 0; i + 3 < rgba.length; i += 4) {
    if (rgba[i + 3]! >= 125) pixels.push([rgba[i]!, rgba[i + 1]!, rgba[i + 2]!]);
  }
  if (pixels.length === 0) return [];
  const boxes: Box[] = [pixels];
  while (boxes.length < count) {
    const order = boxes
      .map((box, index) => ({ index, weight: box.length * Math.max(...[0, 1, 2].map((c) => channelRange(box, c))) }))
      .filter((entry) => entry.weight > 0)
      .sort((a, b) => b.weight - a.weight);
    const parts = order.length > 0 ? split(boxes[order[0]!.index]!) : null;
    if (!parts) break;
    boxes.splice(order[0]!.index, 1, ...parts);
  }
  const colors = boxes.sort((a, b) => b.length - a.length).map(average);
  while (colors.length < count) colors.push(colors[colors.length - 1]!);
  return colors;
}

export const toHex = ([r, g, b]: Rgb): string =>
  `#${[r, g, b].map((value) => value.toString(16).padStart(2, '0')).join('')}`;

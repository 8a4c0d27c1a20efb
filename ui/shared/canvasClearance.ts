// Where a graph canvas may place its nodes when it fits the view: clear of the controls that float
// over it (tool bars, the minimap, counters), so that no control lies over a node.

export interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

/** Room kept on each side of the canvas, in pixels. */
export interface Clearance {
  top: number;
  right: number;
  bottom: number;
  left: number;
}

/** Room between a control and the nearest node. */
const GAP = 12;

/**
 * The clearance that keeps the largest free area in a canvas of width × height whose controls are
 * the given boxes (canvas coordinates). Each control is cleared either across (the side it lies
 * on widens) or along (its top or bottom edge), whichever leaves more room with the others.
 */
export function clearanceFor(width: number, height: number, controls: readonly Box[]): Clearance {
  let best: Clearance = { top: GAP, right: GAP, bottom: GAP, left: GAP };
  let bestArea = -1;
  const shown = controls.filter((box) => box.right > box.left && box.bottom > box.top);
  for (let choice = 0; choice < 1 << shown.length; choice++) {
    const room: Clearance = { top: GAP, right: GAP, bottom: GAP, left: GAP };
    shown.forEach((box, index) => {
      const across = (choice >> index) & 1;
      if (across) {
        if (box.left + box.right < width) room.left = Math.max(room.left, box.right + GAP);
        else room.right = Math.max(room.right, width - box.left + GAP);
      } else if (box.top + box.bottom < height) {
        room.top = Math.max(room.top, box.bottom + GAP);
      } else {
        room.bottom = Math.max(room.bottom, height - box.top + GAP);
      }
    });
    const area = Math.max(0, width - room.left - room.right) * Math.max(0, height - room.top - room.bottom);
    if (area > bestArea) {
      best = room;
      bestArea = area;
    }
  }
  return best;
}

/** The clearance of a canvas frame from the controls inside it that match the selector. */
export function clearanceIn(frame: HTMLElement | null, selector: string): Clearance {
  if (!frame) return clearanceFor(0, 0, []);
  const outer = frame.getBoundingClientRect();
  const controls = [...frame.querySelectorAll(selector)].map((control) => {
    const rect = control.getBoundingClientRect();
    return {
      left: rect.left - outer.left,
      top: rect.top - outer.top,
      right: rect.right - outer.left,
      bottom: rect.bottom - outer.top,
    };
  });
  return clearanceFor(outer.width, outer.height, controls);
}

/** The clearance as the canvas library's fit padding. */
export function fitPadding(room: Clearance) {
  return {
    top: `${room.top}px`,
    right: `${room.right}px`,
    bottom: `${room.bottom}px`,
    left: `${room.left}px`,
  } as const;
}

// The graph's minimap: every shown node as a grey box, drawn on one canvas so that a world of
// thousands of entries costs one drawing instead of thousands of elements, with the part of the
// world outside the view masked. Dragging on it moves the view; the wheel zooms.

import { Panel, useReactFlow, useViewportStore } from '@xyflow/react';
import { useEffect, useRef, type PointerEvent, type WheelEvent } from 'react';
import { NODE_HEIGHT, NODE_WIDTH, type WorldNode } from './graphModel';

const WIDTH = 160;
const HEIGHT = 110;
const NODE_COLOR = '#444';
const MASK_COLOR = 'rgba(0, 0, 0, 0.7)';
/** Space kept around the drawn world, in minimap pixels. */
const MARGIN = 5;

interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** The world's part in view, in the canvas's own coordinates. */
function viewRect([x, y, zoom]: readonly [number, number, number], width: number, height: number): Rect {
  return { x: -x / zoom, y: -y / zoom, width: width / zoom, height: height / zoom };
}

/** The box around the nodes and the view, and the scale that fits it into the minimap. */
function miniMapFrame(nodes: readonly WorldNode[], view: Rect) {
  let [left, top, right, bottom] = [view.x, view.y, view.x + view.width, view.y + view.height];
  for (const node of nodes) {
    left = Math.min(left, node.position.x);
    top = Math.min(top, node.position.y);
    right = Math.max(right, node.position.x + NODE_WIDTH);
    bottom = Math.max(bottom, node.position.y + NODE_HEIGHT);
  }
  const scale = Math.max((right - left) / (WIDTH - 2 * MARGIN), (bottom - top) / (HEIGHT - 2 * MARGIN), 1e-6);
  // Centred: the spare room of the narrower side is shared on both of its edges.
  const originX = left - (WIDTH * scale - (right - left)) / 2;
  const originY = top - (HEIGHT * scale - (bottom - top)) / 2;
  return { scale, originX, originY };
}

export function GraphMiniMap({ nodes }: { nodes: readonly WorldNode[] }) {
  const flow = useReactFlow();
  const transform = useViewportStore((state) => state.transform);
  const paneWidth = useViewportStore((state) => state.width);
  const paneHeight = useViewportStore((state) => state.height);
  const canvas = useRef<HTMLCanvasElement>(null);
  const shown = nodes.filter((node) => !node.hidden);
  const view = viewRect(transform, paneWidth, paneHeight);
  const frame = miniMapFrame(shown, view);
  const drag = useRef<{ x: number; y: number } | null>(null);

  useEffect(() => {
    const context = canvas.current?.getContext('2d');
    if (!context) return;
    const ratio = window.devicePixelRatio || 1;
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    context.clearRect(0, 0, WIDTH, HEIGHT);
    const { scale, originX, originY } = frame;
    const at = (x: number, y: number) => [(x - originX) / scale, (y - originY) / scale] as const;
    context.fillStyle = NODE_COLOR;
    const [nodeWidth, nodeHeight] = [Math.max(1, NODE_WIDTH / scale), Math.max(1, NODE_HEIGHT / scale)];
    for (const node of shown) {
      const [x, y] = at(node.position.x, node.position.y);
      context.fillRect(x, y, nodeWidth, nodeHeight);
    }
    // Everything but the view is masked.
    const [viewX, viewY] = at(view.x, view.y);
    context.fillStyle = MASK_COLOR;
    context.beginPath();
    context.rect(0, 0, WIDTH, HEIGHT);
    context.rect(viewX, viewY, view.width / frame.scale, view.height / frame.scale);
    context.fill('evenodd');
  });

  const onPointerDown = (event: PointerEvent<HTMLCanvasElement>) => {
    event.currentTarget.setPointerCapture(event.pointerId);
    drag.current = { x: event.clientX, y: event.clientY };
  };
  const onPointerMove = (event: PointerEvent<HTMLCanvasElement>) => {
    if (!drag.current) return;
    const [x, y, zoom] = transform;
    const moved = { x: event.clientX - drag.current.x, y: event.clientY - drag.current.y };
    drag.current = { x: event.clientX, y: event.clientY };
    // The view follows the drag on the minimap, as far in the world as the minimap shows.
    void flow.setViewport({ x: x - moved.x * frame.scale * zoom, y: y - moved.y * frame.scale * zoom, zoom });
  };
  const onPointerUp = () => {
    drag.current = null;
  };
  const onWheel = (event: WheelEvent<HTMLCanvasElement>) => {
    const zoom = transform[2] * Math.pow(2, -event.deltaY * 0.002 * 10);
    void flow.zoomTo(zoom);
  };

  return (
    <Panel position="top-right" className="react-flow__minimap">
      <canvas
        ref={canvas}
        role="img"
        aria-label="Mini Map"
        width={WIDTH * (window.devicePixelRatio || 1)}
        height={HEIGHT * (window.devicePixelRatio || 1)}
        style={{ width: WIDTH, height: HEIGHT, display: 'block', cursor: 'grab' }}
        onPointerDown={onPointerDown}
        onPointerMove={onPointerMove}
        onPointerUp={onPointerUp}
        onWheel={onWheel}
      />
    </Panel>
  );
}

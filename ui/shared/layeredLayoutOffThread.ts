// The layered layout in a worker, so that the page keeps drawing and answering while a large
// graph is laid out. Where no worker can run (or it fails to load), the page lays it out itself.

import { layeredLayout, type LayeredLayoutRequest, type Placed } from './layeredLayout';

/** The worker's positions; null when no worker could be started or it failed to load. */
function inWorker({ ids, edges, options }: LayeredLayoutRequest, signal?: AbortSignal): Promise<Placed | null> {
  let worker: Worker;
  try {
    worker = new Worker(new URL('./layeredLayout.worker.ts', import.meta.url), { type: 'module' });
  } catch {
    return Promise.resolve(null);
  }
  return new Promise((resolve, reject) => {
    const stop = () => {
      worker.terminate();
      reject(signal?.reason);
    };
    signal?.addEventListener('abort', stop, { once: true });
    const done = (placed: Placed | null) => {
      signal?.removeEventListener('abort', stop);
      worker.terminate();
      resolve(placed);
    };
    worker.onmessage = (event: MessageEvent<[string, { x: number; y: number }][]>) => done(new Map(event.data));
    worker.onerror = (event) => {
      event.preventDefault();
      done(null);
    };
    // Plain copies: the lists handed in may be the canvas's own objects, which carry functions.
    worker.postMessage({
      ids: [...ids],
      edges: edges.map(({ source, target }) => ({ source, target })),
      options,
    } satisfies LayeredLayoutRequest);
  });
}

/** Like `layeredLayout`, off the page's thread where it can be; rejects when the signal aborts. */
export async function layeredLayoutOffThread(request: LayeredLayoutRequest, signal?: AbortSignal): Promise<Placed> {
  signal?.throwIfAborted();
  const placed = typeof Worker === 'function' ? await inWorker(request, signal) : null;
  return placed ?? layeredLayout(request.ids, request.edges, request.options);
}

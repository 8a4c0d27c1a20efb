// Lays out a graph away from the page: thousands of nodes take the layout seconds, during which
// the page would not answer a click or draw a frame.

import { layeredLayout, type LayeredLayoutRequest } from './layeredLayout';

self.onmessage = (event: MessageEvent<LayeredLayoutRequest>) => {
  const { ids, edges, options } = event.data;
  self.postMessage([...layeredLayout(ids, edges, options)]);
};

// Relations of the plot board (text ids).
import { json, NOVEL_ID, NOVEL_PARENT, text, TEXT_ID, type TableSpec } from './columns';

export const PLOT_EDGES: TableSpec<'plot_edges'> = {
  name: 'plot_edges',
  columns: [
    TEXT_ID,
    NOVEL_ID,
    text('source'),
    text('target'),
    text('label'),
    text('type', { default: "'smoothstep'" }),
    json('metadata', '{}'),
    text('style_type', { default: "'smoothstep'", added: true }),
    text('color', { default: "'#ec4899'", added: true }),
  ],
  parent: NOVEL_PARENT,
};

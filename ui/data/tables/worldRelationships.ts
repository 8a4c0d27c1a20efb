// Relations of the world connection graph (text ids).
import { NOVEL_ID, NOVEL_PARENT, text, TEXT_ID, type TableSpec } from './columns';

export const WORLD_RELATIONSHIPS: TableSpec<'world_relationships'> = {
  name: 'world_relationships',
  columns: [TEXT_ID, NOVEL_ID, text('source'), text('target'), text('label')],
  parent: NOVEL_PARENT,
};

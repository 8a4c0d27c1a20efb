// The notes table. The workspace's quick notes live in the fallback store
// only; the table is laid out so that older databases keep their rows.
import { novelTable, text } from './columns';

export const NOTES = novelTable('notes', [text('title'), text('content'), text('color', { default: "'yellow'" })]);

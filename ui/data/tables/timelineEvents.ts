// Events of the world timeline (saga-scoped).
import { novelTable, SECONDARY_NOVELS, text } from './columns';

export const TIMELINE_EVENTS = novelTable(
  'timeline_events',
  [
    text('title', { notNull: true }),
    text('event_date'),
    text('type'),
    text('description'),
    text('metadata'),
    text('image'),
  ],
  [SECONDARY_NOVELS],
);

// Events of the world timeline (saga-scoped).
import { mockStorage } from '../mockStorage';
import type { TimelineEvent } from '../types';
import { sagaRows } from './sagaRows';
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

export const TIMELINE_EVENTS_ROWS = sagaRows<TimelineEvent>(TIMELINE_EVENTS, () => ({
  getAll: mockStorage.getAllTimelineEvents,
  save: mockStorage.saveTimelineEvent,
  update: mockStorage.updateTimelineEvent,
  remove: mockStorage.deleteTimelineEvent,
}));

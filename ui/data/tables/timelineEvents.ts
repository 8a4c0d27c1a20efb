// Events of the world timeline (saga-scoped).
import { mockStorage } from '../mockStorage';
import type { TimelineEvent } from '../types';
import { sagaRows } from './sagaRows';
import { TIMELINE_EVENTS } from './worldTables';

export const TIMELINE_EVENTS_ROWS = sagaRows<TimelineEvent>(TIMELINE_EVENTS, () => ({
  getAll: mockStorage.getAllTimelineEvents,
  save: mockStorage.saveTimelineEvent,
  update: mockStorage.updateTimelineEvent,
  remove: mockStorage.deleteTimelineEvent,
}));

// The list's offer to the sheet: adding a timeline event of the place opens
// the event editor, which the list owns and lays above the sheet.

import { createContext, useContext } from 'react';
import type { Location, TimelineEvent } from '../../../data/types';
import { readObject } from '../../../data/jsonColumns';

export const CreateTimelineEventContext = createContext<
  ((locationId: number, sectionRows: readonly Location[]) => void) | null
>(null);

export const useCreateTimelineEvent = () => useContext(CreateTimelineEventContext);

/** The events whose metadata lists the location among its places. */
export function eventsAt(events: readonly TimelineEvent[] | undefined, location: { id?: number }) {
  if (location.id == null) return [];
  return (events ?? []).filter((event) => {
    const places = readObject<{ locations?: unknown }>(event.metadata).locations;
    return Array.isArray(places) && places.includes(location.id);
  });
}

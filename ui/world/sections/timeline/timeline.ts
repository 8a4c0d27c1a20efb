// The timeline's events: their metadata, the order they are shown in and the
// consistency check of the lives of the characters who take part in them.

import type { Character, TimelineEvent } from '../../../data/types';
import { readObject } from '../../../data/jsonColumns';

export const TIMELINE_EVENT_TYPES = [
  'Evento Histórico',
  'Era / Período',
  'Nacimiento',
  'Fallecimiento',
  'Batalla',
  'Tratado / Pacto',
  'Desastre',
  'Otro',
] as const;

export const SIGNIFICANCES = ['Normal', 'Mayor', 'Crítico'] as const;
export type Significance = (typeof SIGNIFICANCES)[number];

export interface TimelineEventMetadata {
  participants: number[];
  locations: number[];
  factions: number[];
  consequences: string;
  significance: Significance | string;
  sort_date: number;
}

export const eventMetadataDefaults = (): TimelineEventMetadata => ({
  participants: [],
  locations: [],
  factions: [],
  consequences: '',
  significance: 'Normal',
  sort_date: 0,
});

/** An event's metadata for views (text or object; anything unreadable reads as the defaults). */
export function eventMetadata(event: Pick<TimelineEvent, 'metadata'>): TimelineEventMetadata {
  const stored = readObject<Partial<TimelineEventMetadata>>(event.metadata);
  const list = (value: unknown) => (Array.isArray(value) ? (value as number[]) : []);
  return {
    ...eventMetadataDefaults(),
    ...stored,
    participants: list(stored.participants),
    locations: list(stored.locations),
    factions: list(stored.factions),
  };
}

/** The ordering number: missing or not a number counts as 0. */
export const sortDateOf = (event: Pick<TimelineEvent, 'metadata'>): number => {
  const value = eventMetadata(event).sort_date;
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
};

/** The typed text of "Orden Numérico" as an integer; 0 when it is not one. */
export function readSortDate(text: string): number {
  const value = Number.parseInt(text, 10);
  return Number.isFinite(value) ? value : 0;
}

/** The events by their ordering number; events with equal numbers keep their load order. */
export function arrangeEvents<T extends Pick<TimelineEvent, 'metadata'>>(events: readonly T[]): T[] {
  return events
    .map((event, index) => ({ event, index, key: sortDateOf(event) }))
    .sort((a, b) => a.key - b.key || a.index - b.index)
    .map(({ event }) => event);
}

export interface TimelineIssue {
  type: 'error' | 'warning';
  message: string;
  charId: number;
}

interface Life {
  birth?: number;
  death?: number;
  events: Array<{ event: TimelineEvent; at: number }>;
}

/**
 * The contradictions in the lives of the events' participants: two births or
 * deaths, a death before the birth, an appearance before birth or after death.
 * Events are taken in load order; equal numbers are never a contradiction.
 */
export function checkTimeline(events: readonly TimelineEvent[], characters: readonly Character[]): TimelineIssue[] {
  const issues: TimelineIssue[] = [];
  const lives = new Map<number, Life>();
  const nameOf = (id: number) => characters.find((character) => character.id === id)?.name || 'Personaje';

  for (const event of events) {
    const metadata = eventMetadata(event);
    const at = sortDateOf(event);
    for (const id of metadata.participants) {
      let life = lives.get(id);
      if (!life) lives.set(id, (life = { events: [] }));
      if (event.type === 'Nacimiento') {
        if (life.birth !== undefined)
          issues.push({ type: 'error', message: `Múltiples nacimientos detectados para ${nameOf(id)}.`, charId: id });
        life.birth = at;
      } else if (event.type === 'Fallecimiento') {
        if (life.death !== undefined)
          issues.push({
            type: 'error',
            message: `Múltiples fallecimientos detectados para ${nameOf(id)}.`,
            charId: id,
          });
        life.death = at;
      }
      life.events.push({ event, at });
    }
  }

  for (const id of [...lives.keys()].sort((a, b) => a - b)) {
    const { birth, death, events: lived } = lives.get(id)!;
    const name = nameOf(id);
    if (birth !== undefined && death !== undefined && death < birth)
      issues.push({ type: 'error', message: `Anacronismo crítico: ${name} fallece antes de nacer.`, charId: id });
    for (const { event, at } of lived) {
      if (birth !== undefined && at < birth && event.type !== 'Nacimiento')
        issues.push({ type: 'warning', message: `${name} aparece en "${event.title}" antes de nacer.`, charId: id });
      if (death !== undefined && at > death && event.type !== 'Fallecimiento')
        issues.push({
          type: 'warning',
          message: `${name} aparece en "${event.title}" después de su fallecimiento.`,
          charId: id,
        });
    }
  }
  return issues;
}

/** The lanes of the lanes view, in their order. */
export const TIMELINE_LANES = ['Global', 'Personajes', 'Facciones', 'Ubicaciones'] as const;
export type TimelineLane = (typeof TIMELINE_LANES)[number];

/** Turning a lane on appends it; turning one off removes it unless it is the last one on. */
export function toggleLane(active: readonly TimelineLane[], lane: TimelineLane): TimelineLane[] {
  if (!active.includes(lane)) return [...active, lane];
  return active.length > 1 ? active.filter((candidate) => candidate !== lane) : [...active];
}

/** Whether an event belongs to a lane. */
export function inLane(event: Pick<TimelineEvent, 'metadata'>, lane: TimelineLane): boolean {
  const metadata = eventMetadata(event);
  if (lane === 'Personajes') return metadata.participants.length > 0;
  if (lane === 'Facciones') return metadata.factions.length > 0;
  if (lane === 'Ubicaciones') return metadata.locations.length > 0;
  return true;
}

/** The banner's lines: the first three issues, and how many more there are. */
export function bannerLines(issues: readonly TimelineIssue[]): { shown: TimelineIssue[]; more: number } {
  return { shown: issues.slice(0, 3), more: Math.max(0, issues.length - 3) };
}

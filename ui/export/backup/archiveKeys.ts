// The writing-assistant keys in settings rows that enter or leave an archive.
// Inside the host a key is never in the clear there: an unmarked key (stored
// by an earlier version) is protected on its way into the archive and on its
// way back into the database; protected values pass unchanged. Outside the
// host an archive carries no key at all.

import { hostKeyring, isProtected } from '../../assistant';
import type { Row } from '../../data/connection';
import { isRecord } from '../../data/jsonColumns';

/** What becomes of one non-empty key. */
export type KeyRule = (key: string) => string | Promise<string>;

export const protectUnmarked: KeyRule = (key) => (isProtected(key) ? key : hostKeyring.protect(key));
export const dropKey: KeyRule = () => '';

function keysObject(value: unknown): Record<string, unknown> | null {
  if (isRecord(value)) return value;
  if (typeof value !== 'string') return null;
  try {
    const parsed: unknown = JSON.parse(value);
    return isRecord(parsed) ? parsed : null;
  } catch {
    return null;
  }
}

/**
 * An ai_metadata value with every non-empty key passed through rule: the same
 * kind of value (text or object), unchanged when no key changes. A value that
 * holds no key object (text that does not parse, a list) reads as no keys and
 * gives "{}", so nothing unreadable is carried along.
 */
export async function passKeys(value: unknown, rule: KeyRule): Promise<unknown> {
  if (value === null || value === undefined || value === '') return value;
  const keys = keysObject(value);
  if (!keys) return '{}';
  let changed = false;
  const passed: Record<string, unknown> = {};
  for (const [member, key] of Object.entries(keys)) {
    passed[member] = typeof key === 'string' && key !== '' ? await rule(key) : key;
    changed ||= passed[member] !== key;
  }
  if (!changed) return value;
  return typeof value === 'string' ? JSON.stringify(passed) : passed;
}

/** The settings rows with their keys passed through rule. */
export function passRowKeys(rows: readonly Row[], rule: KeyRule): Promise<Row[]> {
  return Promise.all(
    rows.map(async (row) =>
      Object.hasOwn(row, 'ai_metadata') ? { ...row, ai_metadata: await passKeys(row.ai_metadata, rule) } : row,
    ),
  );
}

import type { CharacterMetadata, CharacterRecord } from './metadata';

const filled = (value: unknown) =>
  value !== undefined &&
  value !== null &&
  value !== '' &&
  value !== false &&
  !(Array.isArray(value) && value.length === 0);

/** How much of the profile is written, as a whole percentage over eleven checks. */
export function computeProfileCompleteness(
  record: CharacterRecord | null | undefined,
  metadata:
    Pick<CharacterMetadata, 'vitals' | 'psychology' | 'narrative' | 'gallery' | 'relationships'> | null | undefined,
): number {
  if (!record) return 0;
  const checks = [
    record.name,
    record.role,
    record.biography,
    metadata?.vitals?.age,
    metadata?.vitals?.origin,
    metadata?.psychology?.fears,
    metadata?.psychology?.desires,
    metadata?.psychology?.motivation,
    metadata?.narrative?.arc,
    (metadata?.gallery?.length ?? 0) > 0,
    (metadata?.relationships?.length ?? 0) > 0,
  ];
  return Math.round((checks.filter(filled).length / checks.length) * 100);
}

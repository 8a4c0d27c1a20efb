// Small list edits shared by the sheets and forms.

/** The list without the value when it holds it, else with the value added at the end. */
export function toggled<T>(list: readonly T[], value: T): T[] {
  return list.includes(value) ? list.filter((entry) => entry !== value) : [...list, value];
}

/** The list with the entry of this id changed by the patch. */
export const patchById = <E extends { id: unknown }>(list: readonly E[], id: E['id'], patch: Partial<E>): E[] =>
  list.map((entry) => (entry.id === id ? { ...entry, ...patch } : entry));

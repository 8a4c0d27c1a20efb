// Writing one field of one group of a catalogue entry's metadata (e.g. lore.origin).

/** Sets one field of a group of the metadata, keeping the group's other fields. */
export const setInGroup =
  <M, G extends keyof M>(context: { setMetadata: (update: (metadata: M) => M) => void }, key: G) =>
  (field: keyof M[G]) =>
  (value: unknown) =>
    context.setMetadata((current) => ({ ...current, [key]: { ...current[key], [field]: value } }));

// Writing a part of a catalogue entry's metadata: fields of one group (e.g.
// lore.origin) or one whole key (e.g. a list).

interface MetadataWriter<M> {
  setMetadata: (update: (metadata: M) => M) => void;
}

/** Sets fields of a group of the metadata, keeping the group's other fields. */
export const patchInGroup = <M, G extends keyof M>(context: MetadataWriter<M>, key: G, patch: Partial<M[G]>) =>
  context.setMetadata((current) => ({ ...current, [key]: { ...current[key], ...patch } }));

/** Sets one field of a group of the metadata, keeping the group's other fields. */
export const setInGroup =
  <M, G extends keyof M>(context: MetadataWriter<M>, key: G) =>
  (field: keyof M[G]) =>
  (value: unknown) =>
    context.setMetadata((current) => ({ ...current, [key]: { ...current[key], [field]: value } }));

/** Changes one key of the metadata (a list, say) from its current value. */
export const updateKey =
  <M, K extends keyof M>(context: MetadataWriter<M>, key: K) =>
  (update: (value: M[K]) => M[K]) =>
    context.setMetadata((current) => ({ ...current, [key]: update(current[key]) }));

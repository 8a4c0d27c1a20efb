// Keeps overlapping loads of one list from overwriting each other: only the
// reply of the load started last may set the list.

export interface LoadGate {
  /** Marks the start of a load; the returned check tells whether it is still the latest one. */
  begin(): () => boolean;
}

export function createLoadGate(): LoadGate {
  let latest = 0;
  return {
    begin() {
      const ticket = ++latest;
      return () => ticket === latest;
    },
  };
}

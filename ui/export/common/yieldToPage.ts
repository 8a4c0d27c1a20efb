// Long exports give the page a moment now and then so that it keeps answering
// and drawing (the busy button's spinner) while the file is built.

const SLICE_MS = 40;

/**
 * A function to await inside a long loop: it yields to the page once per slice of work, and
 * throws the signal's reason once the export is cancelled, so the loop stops there.
 */
export function pageYielder(signal?: AbortSignal, sliceMs = SLICE_MS): () => Promise<void> {
  let sliceStart = performance.now();
  return async () => {
    signal?.throwIfAborted();
    if (performance.now() - sliceStart < sliceMs) return;
    await new Promise<void>((resolve) => setTimeout(resolve, 0));
    signal?.throwIfAborted();
    sliceStart = performance.now();
  };
}

// How failures (and the few progress lines) reach the console in the pages. The host and the data store reject
// with a text (a string); programming faults throw Error objects. Every
// failure that reaches the console goes through logFailure with the whole
// fixed text of the operation ("Error loading novels:", "Autosave failed:"),
// followed by what failed.

/** The readable text of a failure, whatever was thrown. */
export function errorText(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  try {
    return JSON.stringify(error) ?? String(error);
  } catch {
    return String(error);
  }
}

/** Writes a failure to the console: the operation's fixed text, then the error as it came (if any). */
export function logFailure(text: string, ...error: [] | [unknown]): void {
  console.error(text, ...error);
}

/** Writes a step of a longer operation to the console: a fixed text and what it is about. */
export function logProgress(text: string, ...detail: [] | [unknown]): void {
  console.log(text, ...detail);
}

/** Writes a warning to the console: a fixed text and what it is about. */
export function logWarning(text: string, detail: unknown): void {
  console.warn(text, detail);
}

/** Runs an action; a failure is logged with the fixed text and gives false. */
export async function attempt(action: () => Promise<unknown>, failureText: string): Promise<boolean> {
  try {
    await action();
    return true;
  } catch (error) {
    logFailure(failureText, error);
    return false;
  }
}

/** Runs a write; a failure goes to the console with what was being done and gives false. */
export async function attempt(action: () => Promise<unknown>, what: string): Promise<boolean> {
  try {
    await action();
    return true;
  } catch (error) {
    console.error(`Error ${what}:`, error);
    return false;
  }
}

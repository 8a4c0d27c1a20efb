// Calls a host command through the page's own bridge (window.__QUILLMERE__.invoke) and reports
// how the promise settled.
import type { Page } from 'playwright-core';

export type InvokeOutcome = { ok: true; value: unknown } | { ok: false; error: unknown; errorType: string };

interface PageBridge {
  invoke(cmd: string, args?: unknown, options?: unknown): Promise<unknown>;
}

export async function invokeInPage(page: Page, cmd: string, args: unknown = {}): Promise<InvokeOutcome> {
  return page.evaluate(
    async ([command, commandArgs]) => {
      const bridge = (window as unknown as { __QUILLMERE__: PageBridge }).__QUILLMERE__;
      try {
        return { ok: true as const, value: await bridge.invoke(command, commandArgs) };
      } catch (error) {
        return { ok: false as const, error, errorType: typeof error };
      }
    },
    [cmd, args] as const,
  );
}

/** Resolves with the reply, or throws with the rejection text. */
export async function invokeOk(page: Page, cmd: string, args: unknown = {}): Promise<unknown> {
  const outcome = await invokeInPage(page, cmd, args);
  if (!outcome.ok) throw new Error(`${cmd} rejected: ${String(outcome.error)}`);
  return outcome.value;
}

/** Runs one statement on the application's database through the page's bridge; [rowsAffected, lastInsertId]. */
export async function executeInPage(page: Page, query: string, values: unknown[] = []): Promise<[number, number]> {
  const db = 'sqlite:quillmere.db';
  await invokeOk(page, 'plugin:sql|load', { db });
  return (await invokeOk(page, 'plugin:sql|execute', { db, query, values })) as [number, number];
}

/** Waits until the page's start-up has laid the schema out (the database carries its layout version). */
export async function schemaLaidOut(page: Page, limitMs = 30_000): Promise<void> {
  const db = 'sqlite:quillmere.db';
  const end = Date.now() + limitMs;
  for (;;) {
    await invokeOk(page, 'plugin:sql|load', { db });
    const rows = (await invokeOk(page, 'plugin:sql|select', { db, query: 'PRAGMA user_version', values: [] })) as {
      user_version: number;
    }[];
    if ((rows[0]?.user_version ?? 0) > 0) return;
    if (Date.now() > end) throw new Error(`the schema was not laid out within ${limitMs} ms`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Test doubles of the desktop host: a fake bridge object on window whose
// commands are answered by a handler, and helpers for the process around it.

import { vi } from 'vitest';

export type CommandArgs = {
  db?: string;
  query?: string;
  values?: unknown[];
  statements?: unknown[];
  unit?: number;
  commit?: boolean;
  maxBytes?: number;
};
export type Handler = (cmd: string, args: CommandArgs) => unknown;

/** Installs window.__QUILLMERE__ answering every command through handler; returns the invoke spy. */
export function installBridge(handler: Handler) {
  const invoke = vi.fn((cmd: string, args?: unknown) =>
    Promise.resolve().then(() => handler(cmd, (args ?? {}) as CommandArgs)),
  );
  window.__QUILLMERE__ = {
    invoke,
    metadata: { windowLabel: 'main', webviewLabel: 'main' },
    transformCallback: () => 0,
    Channel: class {},
    Resource: class {},
  } as unknown as HostBridge;
  return invoke;
}

/** The SQL service's answer when nothing is stored: no rows, no changes. */
export function emptySqlAnswer(cmd: string, args: CommandArgs): unknown {
  switch (cmd) {
    case 'plugin:sql|load':
      return args.db;
    case 'plugin:sql|select':
      return [];
    case 'plugin:sql|select_batch':
      return (args.statements ?? []).map(() => []);
    case 'plugin:sql|execute_batch':
      return (args.statements ?? []).map(() => [0, 0]);
    default:
      return [0, 0];
  }
}

export function removeBridge(): void {
  delete window.__QUILLMERE__;
}

/** The queries sent with one SQL command, in the order they were sent. */
export function queriesOf(invoke: ReturnType<typeof installBridge>, cmd = 'plugin:sql|execute'): string[] {
  return invoke.mock.calls.filter(([sent]) => sent === cmd).map(([, args]) => (args as CommandArgs).query ?? '');
}

type NodeProcess = { env: Record<string, string | undefined> };

/** The test process's environment (the pages' own types know no Node globals). */
export const processEnv = (globalThis as unknown as { process: NodeProcess }).process.env;

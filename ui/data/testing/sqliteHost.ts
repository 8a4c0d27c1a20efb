// A fake SQL service backed by the sqlite3 command-line tool on a temporary
// database file, binding values as the host does: numbers as REAL, text as
// TEXT, null as NULL, anything else as its JSON text.

import type { CommandArgs } from './fakeHost';

type ExecFileSync = (file: string, args: string[], options: { input: string; encoding: 'utf8' }) => string;
const nodeModule = (name: string) => import(/* @vite-ignore */ name);
const { execFileSync } = (await nodeModule('node:child_process')) as { execFileSync: ExecFileSync };
const { mkdtempSync, rmSync } = (await nodeModule('node:fs')) as {
  mkdtempSync: (prefix: string) => string;
  rmSync: (path: string, options: { recursive: boolean; force: boolean }) => void;
};
const { tmpdir } = (await nodeModule('node:os')) as { tmpdir: () => string };

function literal(value: unknown): string {
  if (value === null || value === undefined) return 'NULL';
  if (typeof value === 'number') {
    if (!Number.isFinite(value)) return 'NULL';
    return Number.isInteger(value) ? `${value}.0` : String(value);
  }
  const text = typeof value === 'string' ? value : JSON.stringify(value);
  return `'${text.replaceAll("'", "''")}'`;
}

/** Writes the values into the query in place of $N, ?N and bare ? (outside quoted text). */
export function bindValues(query: string, values: readonly unknown[] = []): string {
  let out = '';
  let quote: string | null = null;
  let nextBare = 0;
  for (let i = 0; i < query.length; i++) {
    const ch = query[i] as string;
    if (quote) {
      if (ch === quote) quote = null;
      out += ch;
    } else if (ch === "'" || ch === '"') {
      quote = ch;
      out += ch;
    } else if (ch === '$' || ch === '?') {
      const digits = /^\d+/.exec(query.slice(i + 1))?.[0];
      const index = digits ? Number(digits) - 1 : nextBare++;
      out += literal(values[index]);
      i += digits?.length ?? 0;
    } else {
      out += ch;
    }
  }
  return out;
}

export interface SqliteHost {
  handler: (cmd: string, args: CommandArgs) => unknown;
  /** Runs SQL directly on the file (set-up and inspection); returns the rows of the last statement. */
  sql: <T = Record<string, unknown>>(script: string) => T[];
  dispose: () => void;
}

export function sqliteHost(): SqliteHost {
  const dir = mkdtempSync(`${tmpdir()}/qm-sql-`);
  const file = `${dir}/quillmere.db`;
  const run = <T>(script: string): T[] => {
    let output: string;
    try {
      output = execFileSync('sqlite3', ['-bail', '-json', file], {
        input: `PRAGMA foreign_keys=ON;\n${script}\n`,
        encoding: 'utf8',
      });
    } catch (error) {
      throw `error returned from database: ${String((error as { stderr?: string }).stderr ?? error).trim()}`;
    }
    const sets = output
      .trim()
      .split(/\n(?=\[)/)
      .filter(Boolean);
    return sets.length ? (JSON.parse(sets[sets.length - 1] as string) as T[]) : [];
  };
  // A unit's writes are kept and run together at its end: one run of the tool is one transaction.
  const units = new Map<number, { statements: string[]; fetched: Map<string, unknown[]> }>();
  let nextUnit = 1;
  const unitOf = (args: CommandArgs) => {
    const unit = units.get(args.unit as number);
    if (!unit) throw `unit ${String(args.unit)} is not open`;
    return unit;
  };
  const handler = (cmd: string, args: CommandArgs): unknown => {
    const query = bindValues(args.query ?? '', args.values);
    switch (cmd) {
      case 'plugin:sql|load':
        return args.db;
      case 'plugin:sql|select':
        return run(`${query};`);
      case 'plugin:sql|execute': {
        const [result] = run<{ c: number; l: number }>(`${query};\nSELECT changes() AS c, last_insert_rowid() AS l;`);
        return [result?.c ?? 0, result?.l ?? 0];
      }
      case 'plugin:sql|execute_batch': {
        // One run of the tool: -bail stops at the first failure, before the COMMIT.
        const statements = (args.statements ?? []) as { query: string; values: unknown[] }[];
        const script = statements.map((s) => `${bindValues(s.query, s.values)};`).join('\n');
        run(`BEGIN IMMEDIATE;\n${script}\nCOMMIT;`);
        return statements.map(() => [0, 0]);
      }
      case 'plugin:sql|select_batch': {
        const statements = (args.statements ?? []) as { query: string; values: unknown[] }[];
        return statements.map((s) => run(`${bindValues(s.query, s.values)};`));
      }
      case 'plugin:sql|unit_begin':
        units.set(nextUnit, { statements: [], fetched: new Map() });
        return nextUnit++;
      case 'plugin:sql|unit_execute': {
        const statements = (args.statements ?? []) as { query: string; values: unknown[] }[];
        unitOf(args).statements.push(...statements.map((s) => `${bindValues(s.query, s.values)};`));
        return statements.map(() => [0, 0]);
      }
      case 'plugin:sql|unit_fetch': {
        // The whole result once, then handed out in pieces of about maxBytes of JSON text.
        const fetched = unitOf(args).fetched;
        const rows = fetched.get(query) ?? run(`${query};`);
        let bytes = 0;
        let taken = 0;
        while (taken < rows.length && bytes < (args.maxBytes as number)) bytes += JSON.stringify(rows[taken++]).length;
        fetched.set(query, rows.slice(taken));
        if (taken === rows.length) fetched.delete(query);
        return { rows: rows.slice(0, taken), done: taken === rows.length };
      }
      case 'plugin:sql|unit_end': {
        const unit = unitOf(args);
        units.delete(args.unit as number);
        if (args.commit && unit.statements.length) run(`BEGIN IMMEDIATE;\n${unit.statements.join('\n')}\nCOMMIT;`);
        return null;
      }
      default:
        throw `Command ${cmd} not found`;
    }
  };
  return { handler, sql: run, dispose: () => rmSync(dir, { recursive: true, force: true }) };
}

// Test helper: independent tools that read the exported files.

import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { afterAll } from 'vitest';

const run = promisify(execFile);

const scratchDirs: string[] = [];
// Registered in the test file that uses these helpers: its folders go when it ends.
afterAll(() => scratchDirs.splice(0).forEach((dir) => rmSync(dir, { recursive: true, force: true })));

/** A new folder, removed when the test run ends. */
export function scratchDir(): string {
  const dir = mkdtempSync(path.join(tmpdir(), 'quillmere-export-'));
  scratchDirs.push(dir);
  return dir;
}

/** Writes the bytes to a new file in a fresh folder and gives its path. */
export function writeTemp(name: string, bytes: Uint8Array): string {
  const file = path.join(scratchDir(), name);
  writeFileSync(file, bytes);
  return file;
}

/** Runs a tool; resolves with its standard output and error, even when it exits with a failure status. */
export async function tool(
  command: string,
  args: string[],
  timeout = 120_000,
): Promise<{ code: number; stdout: string; stderr: string }> {
  try {
    const { stdout, stderr } = await run(command, args, { timeout, maxBuffer: 64 * 1024 * 1024 });
    return { code: 0, stdout, stderr };
  } catch (error) {
    const failed = error as { code?: number; stdout?: string; stderr?: string };
    return {
      code: typeof failed.code === 'number' ? failed.code : 1,
      stdout: failed.stdout ?? '',
      stderr: failed.stderr ?? '',
    };
  }
}

/** epubcheck's verdict: "0" alone when it finds nothing, else the status and its messages. */
export async function epubcheck(file: string): Promise<string> {
  // A short run: the client compiler and the serial collector start the JVM in half the time.
  const java = ['-XX:+UseSerialGC', '-XX:TieredStopAtLevel=1', '-jar', '/usr/share/java/epubcheck.jar'];
  const { code, stdout, stderr } = await tool('java', [...java, '--quiet', file]);
  return `${code} ${stdout}${stderr}`.trim();
}

export async function pdfInfo(file: string): Promise<{ pages: number; size: string }> {
  const { stdout } = await tool('pdfinfo', [file]);
  return {
    pages: Number(/^Pages:\s+(\d+)/m.exec(stdout)?.[1]),
    size: /^Page size:\s+(.+?)\s+pts/m.exec(stdout)?.[1] ?? '',
  };
}

/** The text of one page (from 1), lines trimmed, blank lines dropped. */
export async function pdfPageLines(file: string, page: number): Promise<string[]> {
  const { stdout } = await tool('pdftotext', ['-f', String(page), '-l', String(page), '-layout', file, '-']);
  return stdout
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => line !== '' && line !== '\f');
}

/** Reads a DOCX file with python-docx through a small script; gives what the script prints as JSON. */
export async function docxSummary(file: string): Promise<DocxSummary> {
  const script = path.join(import.meta.dirname, 'docx_summary.py');
  // Debian's python3-docx belongs to Debian's interpreter, whatever else is first on the PATH.
  const { code, stdout, stderr } = await tool('/usr/bin/python3', [script, file]);
  if (code !== 0) throw new Error(stderr);
  return JSON.parse(stdout) as DocxSummary;
}

export interface DocxParagraph {
  style: string;
  alignment: string | null;
  text: string;
  pageBreakBefore: boolean;
  spaceBefore: number | null;
  spaceAfter: number | null;
  line: number | null;
  breaks: number;
  images: string[];
}

export interface DocxSummary {
  paragraphs: DocxParagraph[];
  page: { widthCm: number; heightCm: number; margins: number[]; titlePage: boolean };
  footers: { default: string; first: string };
  pageBreaks: number;
  imageParts: string[];
}

export const readText = (file: string) => readFileSync(file, 'utf8');

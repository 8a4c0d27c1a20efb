// A loopback update feed for the update card's tests: a release manifest signed with throwaway
// minisign keys made at run time, and an installer script that records the arguments it was
// started with.
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);

export type FeedAnswer =
  | { kind: 'none' } // 204: nothing newer
  | { kind: 'release'; version: string; notes: string; signedBy: 'feed' | 'other' };

export interface UpdateFeed {
  /** The manifest's address, for --update-feed. */
  url: string;
  /** Base64 of the feed key's public-key file, for --update-pubkey. */
  pubkey: string;
  /** Where the installer writes its arguments, one per line, when it runs. */
  argsFile: string;
  answer: FeedAnswer;
  close(): Promise<void>;
}

async function makeKey(dir: string): Promise<void> {
  await run('minisign', ['-G', '-W', '-p', 'pub', '-s', 'sec'], { cwd: dir });
}

async function sign(dir: string, file: string): Promise<string> {
  await run('minisign', ['-S', '-s', path.join(dir, 'sec'), '-m', file, '-x', `${file}.${path.basename(dir)}.minisig`]);
  return Buffer.from(await readFile(`${file}.${path.basename(dir)}.minisig`)).toString('base64');
}

export async function startUpdateFeed(): Promise<UpdateFeed> {
  const root = await mkdtemp(path.join(tmpdir(), 'qm-feed-'));
  const feedKey = path.join(root, 'feed');
  const otherKey = path.join(root, 'other');
  await run('mkdir', [feedKey, otherKey]);
  await Promise.all([makeKey(feedKey), makeKey(otherKey)]);

  const argsFile = path.join(root, 'installer-args.txt');
  const installer = path.join(root, 'installer.sh');
  await writeFile(installer, `#!/bin/sh\nprintf '%s\\n' "$@" > '${argsFile}'\n`);
  const installerBytes = await readFile(installer);
  const signatures = { feed: await sign(feedKey, installer), other: await sign(otherKey, installer) };

  const feed: UpdateFeed = {
    url: '',
    pubkey: Buffer.from(await readFile(path.join(feedKey, 'pub'))).toString('base64'),
    argsFile,
    answer: { kind: 'none' },
    close: async () => {
      await new Promise((resolve) => server.close(resolve));
      await rm(root, { recursive: true, force: true });
    },
  };
  const server: Server = createServer((request, response) => {
    const base = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
    if (request.url === '/installer.sh') {
      // Sent in two halves a moment apart, so the download is seen in progress.
      const half = Math.floor(installerBytes.length / 2);
      response.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': installerBytes.length });
      response.write(installerBytes.subarray(0, half));
      setTimeout(() => response.end(installerBytes.subarray(half)), 1000);
      return;
    }
    const answer = feed.answer;
    if (answer.kind === 'none') {
      response.writeHead(204).end();
      return;
    }
    const manifest = {
      version: answer.version,
      notes: answer.notes,
      pub_date: '2026-12-01T10:00:00Z',
      platforms: { 'linux-x86_64': { url: `${base}/installer.sh`, signature: signatures[answer.signedBy] } },
    };
    response.writeHead(200, { 'Content-Type': 'application/json' }).end(JSON.stringify(manifest));
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  feed.url = `http://127.0.0.1:${(server.address() as AddressInfo).port}/latest.json`;
  return feed;
}

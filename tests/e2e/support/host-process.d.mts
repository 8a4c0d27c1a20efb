export declare const repoRoot: string;
export declare function testHostBinary(): string;

export interface TestHost {
  /** "http://127.0.0.1:PORT/" */
  url: string;
  root: string;
  dataDir: string;
  documentsDir: string;
  downloadsDir: string;
  stdout(): string;
  stderr(): string;
  /** Resolves with the exit status, or the signal name when killed. */
  exited: Promise<number | string>;
  stop(): Promise<number | string>;
}

/** With root, runs on that folder (prepared by the caller) and stop() leaves it in place; args are further options. */
export declare function startTestHost(options?: { binary?: string; root?: string; args?: string[] }): Promise<TestHost>;

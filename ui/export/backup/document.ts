// The backup document: the library's records as one JSON object.

import type { Records } from '../../data/allRecords';
import type { Row } from '../../data/connection';
import { RECORD_SPECS, type RecordSpec } from '../../data/tables/layout';

export const BACKUP_VERSION = '1.0';

/** The document's lists in their order, each with the table it holds. */
export const DOCUMENT_LISTS = RECORD_SPECS.map(({ backup, name }) => [backup, name] as const);

type ListKey = RecordSpec['backup'];

export type BackupDocument = { version: string; timestamp: string } & Record<ListKey, Row[]>;

/** The document of the given records, keys in their fixed order; timestamp as ISO 8601 UTC. */
export function buildDocument(records: Records, timestamp: string): BackupDocument {
  const document: Record<string, unknown> = { version: BACKUP_VERSION, timestamp };
  for (const [key, table] of DOCUMENT_LISTS) document[key] = records[table];
  return document as BackupDocument;
}

/** The document's text: two-space indentation, no final line break. */
export const documentText = (document: BackupDocument): string => JSON.stringify(document, null, 2);

/**
 * Writes the document's text a piece at a time, as documentText writes it
 * whole: the lists in their order, each filled with rows as they come.
 */
export class DocumentWriter {
  private rowsInList = 0;

  constructor(
    private readonly out: (text: string) => void,
    timestamp: string,
  ) {
    out(`{\n  "version": ${JSON.stringify(BACKUP_VERSION)},\n  "timestamp": ${JSON.stringify(timestamp)}`);
  }

  startList(key: ListKey): void {
    this.out(`,\n  ${JSON.stringify(key)}: [`);
    this.rowsInList = 0;
  }

  rows(rows: readonly Row[]): void {
    for (const row of rows) {
      // A row one level deeper than it is written alone; strings hold no line break of their own.
      const text = JSON.stringify(row, null, 2).replaceAll('\n', '\n    ');
      this.out(`${this.rowsInList++ ? ',' : ''}\n    ${text}`);
    }
  }

  endList(): void {
    this.out(this.rowsInList ? '\n  ]' : ']');
  }

  finish(): void {
    this.out('\n}');
  }
}

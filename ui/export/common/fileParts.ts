// The bytes of a large file made a piece at a time. Pieces are gathered into
// blobs of about a megabyte as they come, so that the file is finally made of
// a few blobs without copying megabytes in one go; a blob per small piece costs
// more than it saves in some web views (each is registered on its own).

const BLOB_BYTES = 1 << 20;

export class FileParts {
  private readonly blobs: Blob[] = [];
  private pending: BlobPart[] = [];
  private pendingBytes = 0;

  add(bytes: Uint8Array): void {
    this.pending.push(bytes as BlobPart);
    this.pendingBytes += bytes.byteLength;
    if (this.pendingBytes >= BLOB_BYTES) this.gather();
  }

  /** The file of every piece added, in order. */
  file(type: string): Blob {
    this.gather();
    return new Blob(this.blobs, { type });
  }

  private gather(): void {
    if (this.pending.length === 0) return;
    this.blobs.push(new Blob(this.pending));
    this.pending = [];
    this.pendingBytes = 0;
  }
}

// The identifier of a novel's e-book: a name-based UUID (version 5 layout) made
// from the novel's id and creation time, so every export of one novel carries
// the same identifier and two novels never share one.

import type { ExportNovel } from '../types';

function hex(bytes: Uint8Array): string {
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

export async function novelBookId(novel: ExportNovel): Promise<string> {
  const name = `quillmere-novel\n${novel.id ?? ''}\n${novel.created_at ?? ''}\n${novel.id === undefined ? novel.title : ''}`;
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-1', new TextEncoder().encode(name)));
  const bytes = digest.slice(0, 16);
  bytes[6] = (bytes[6]! & 0x0f) | 0x50;
  bytes[8] = (bytes[8]! & 0x3f) | 0x80;
  const h = hex(bytes);
  return `urn:uuid:${h.slice(0, 8)}-${h.slice(8, 12)}-${h.slice(12, 16)}-${h.slice(16, 20)}-${h.slice(20)}`;
}

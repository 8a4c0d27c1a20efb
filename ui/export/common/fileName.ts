// The base name of an exported document: its title with every run of whitespace
// turned into one "_"; no other character changes. The host reduces whatever
// arrives to a plain file name inside the downloads folder.

export function baseFileName(title: string | null | undefined): string {
  return (title ?? '').replace(/\s+/g, '_');
}

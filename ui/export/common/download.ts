// Hands a finished file to the web view's download under the given name; the
// host saves it in the downloads folder and keeps existing files.

export function saveFile(blob: Blob, fileName: string): void {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.rel = 'noopener';
  link.style.display = 'none';
  document.body.appendChild(link);
  try {
    link.click();
  } finally {
    link.remove();
    // The download reads the blob asynchronously: release it once that has surely begun.
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
  }
}

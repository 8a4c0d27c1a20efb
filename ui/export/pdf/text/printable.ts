// The characters of a text as the PDF prints them. Control characters are
// removed as they are from the EPUB file (along with the C1 controls, which no
// font draws); a tab prints as a space and a carriage return as a line break.
// Invisible formatting characters stay, for the text direction, but are not
// drawn when a font has nothing for them.

import { xmlSafe } from '../../common/xmlText';

const C1_CONTROLS = /[\u0080-\u009f]/g;

export function printableText(text: string): string {
  return xmlSafe(text).replace(/\r\n?/g, '\n').replace(/\t/g, ' ').replace(C1_CONTROLS, '');
}

/** Code points never seen by themselves, as first and last of each range. */
const INVISIBLE: readonly [number, number][] = [
  [0xad, 0xad],
  [0x34f, 0x34f],
  [0x61c, 0x61c],
  [0x115f, 0x1160],
  [0x17b4, 0x17b5],
  [0x180b, 0x180f],
  [0x200b, 0x200f],
  [0x202a, 0x202e],
  [0x2060, 0x206f],
  [0x3164, 0x3164],
  [0xfe00, 0xfe0f],
  [0xfeff, 0xfeff],
  [0xffa0, 0xffa0],
  [0x1bca0, 0x1bca3],
  [0x1d173, 0x1d17a],
  [0xe0000, 0xe0fff],
];

/** A code point that is never seen by itself (a joiner, a direction mark, a variation selector...). */
export function isInvisibleCode(code: number): boolean {
  return code >= 0xad && INVISIBLE.some(([first, last]) => code >= first && code <= last);
}

export function isInvisible(character: string): boolean {
  return isInvisibleCode(character.codePointAt(0)!);
}

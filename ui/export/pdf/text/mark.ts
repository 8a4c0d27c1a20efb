/** Printed in place of a character that no font of the file can draw. */
export const MISSING_MARK = '\u25a1';

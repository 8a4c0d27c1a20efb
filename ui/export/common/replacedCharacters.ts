// What the author is told when a file could not show some characters of the text.

import { MISSING_MARK } from '../pdf/text/mark';

export function replacedCharactersMessage(count: number): string {
  return count === 1
    ? `1 carácter no se puede mostrar en el PDF y se ha sustituido por ${MISSING_MARK}.`
    : `${count.toLocaleString('es-ES')} caracteres no se pueden mostrar en el PDF y se han sustituido por ${MISSING_MARK}.`;
}

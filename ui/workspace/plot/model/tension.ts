// The five tension dots of a chapter card.

export const TENSION_DOTS = 5;

/** Which of the five dots are lit: dot k (1 to 5) when the tension level ÷ 2 ≥ k; no level counts as 1. */
export function litDots(level: number | null | undefined): boolean[] {
  const value = typeof level === 'number' && Number.isFinite(level) ? level : 1;
  return Array.from({ length: TENSION_DOTS }, (_, i) => value / 2 >= i + 1);
}

/** The tension as the card's chip shows it (1 when unset). */
export const tensionOf = (level: number | null | undefined): number =>
  typeof level === 'number' && Number.isFinite(level) ? level : 1;

/** A daily goal typed as text: its leading decimal digits ("1500abc" gives 1500), or null unless above 0. */
export function parseDailyGoal(text: string): number | null {
  const goal = Number.parseInt(text, 10);
  return Number.isInteger(goal) && goal > 0 ? goal : null;
}

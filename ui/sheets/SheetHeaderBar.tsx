import type { ReactNode } from 'react';
import { cn } from '../shared/cn';

/**
 * The header of a full-window sheet: the name side on the left, the buttons on
 * the right. The name side keeps at least 20rem: in a narrow window the
 * buttons go to a line of their own instead of cutting the name.
 */
export function SheetHeaderBar({
  children,
  actions,
  className,
}: {
  children: ReactNode;
  actions: ReactNode;
  className?: string;
}) {
  return (
    <header
      className={cn(
        'flex shrink-0 flex-wrap items-center justify-between gap-4 border-b border-[#2b303b] bg-[#0f1114]/80 px-6 py-5 backdrop-blur lg:px-10',
        className,
      )}
    >
      <div className="flex min-w-0 flex-[1_1_20rem] items-center gap-4">{children}</div>
      <div className="ml-auto flex shrink-0 items-center gap-3">{actions}</div>
    </header>
  );
}

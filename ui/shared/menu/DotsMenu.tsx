import { EllipsisVertical } from 'lucide-react';
import { useCallback, useEffect, useRef, useState, type MouseEvent, type ReactNode } from 'react';
import { cn } from '../cn';
import { useEscape } from '../useEscape';
import { useOutsideClick } from '../useOutsideClick';
import { MenuPanel } from './MenuParts';

interface DotsMenuProps {
  /** Accessible name of the button. */
  label: string;
  /** The entries; close() shuts the menu for entries that should. */
  children: (close: () => void) => ReactNode;
  /** Classes of the button: its size, colours and when it shows. */
  triggerClassName?: string;
  /** Classes of the button while the menu is open. */
  openTriggerClassName?: string;
  iconSize?: number;
  panelClassName?: string;
  /** Told whenever the menu opens or closes (a card raises itself above its neighbours while open). */
  onOpenChange?: (open: boolean) => void;
}

// Only one dots menu is open at a time: opening one closes the one open before.
let closeOpenMenu: (() => void) | null = null;

// Clicks on the button and inside the menu reach neither what lies beneath
// (a card that opens on click) nor the window, so they close no other menu.
const stop = (event: MouseEvent) => event.stopPropagation();

/**
 * A vertical-dots button with its dropdown menu. The menu closes on a second
 * click of the button, on a click elsewhere in the window, on Escape, when
 * another dots menu opens, and when an entry calls close().
 */
export function DotsMenu({
  label,
  children,
  triggerClassName,
  openTriggerClassName = 'bg-white/10 text-white',
  iconSize = 18,
  panelClassName,
  onOpenChange,
}: DotsMenuProps) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const reported = useRef(onOpenChange);
  useEffect(() => {
    reported.current = onOpenChange;
  });
  useEffect(() => reported.current?.(open), [open]);

  const close = useCallback(() => {
    if (closeOpenMenu === close) closeOpenMenu = null;
    setOpen(false);
  }, []);
  // Closed in the same click that opens this one, so two menus are never shown together.
  const toggle = () => {
    if (open) return close();
    closeOpenMenu?.();
    closeOpenMenu = close;
    setOpen(true);
  };
  useEffect(() => close, [close]);

  useOutsideClick(box, close, open);
  useEscape(close, open);

  return (
    <div ref={box} className="relative" onClick={stop}>
      <button
        type="button"
        aria-label={label}
        aria-expanded={open}
        onClick={toggle}
        className={cn('rounded-lg p-2 transition-colors', triggerClassName, open && openTriggerClassName)}
      >
        <EllipsisVertical size={iconSize} />
      </button>
      {open && <MenuPanel className={panelClassName}>{children(close)}</MenuPanel>}
    </div>
  );
}

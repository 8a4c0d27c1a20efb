import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { cn } from '../../shared/cn';

/** A catalogue card under its picture: the name, a line in the section's hue, the description, then its facts. */
export function CardBody({
  name,
  icon: Icon,
  hue,
  line,
  description,
  children,
}: {
  name: string;
  icon: LucideIcon;
  /** The text colour of the line under the name. */
  hue: string;
  line: ReactNode;
  description: string;
  children: ReactNode;
}) {
  return (
    <div className="flex flex-1 flex-col gap-3 p-6">
      <h3 className="font-display text-xl font-bold text-white">{name}</h3>
      <p className={`flex items-center gap-2 text-xs font-bold ${hue}`}>
        <Icon size={14} /> {line}
      </p>
      <p className="line-clamp-2 text-sm text-text-primary/60">{description}</p>
      <div className="mt-auto flex flex-col gap-2 border-t border-glass-border pt-3 text-xs">{children}</div>
    </div>
  );
}

/** A fact of a card: its small capital label, then the value. */
export function CardFact({ label, children, className }: { label: string; children: ReactNode; className?: string }) {
  return (
    <p className={cn(className, 'text-text-primary/50')}>
      <span className="font-black tracking-widest uppercase">{label}</span> {children}
    </p>
  );
}

import type { LucideIcon } from 'lucide-react';
import { cn } from './cn';

export interface TabEntry<Id extends string> {
  id: Id;
  label: string;
  icon: LucideIcon;
}

interface TabBarProps<Id extends string> {
  tabs: readonly TabEntry<Id>[];
  tab: Id;
  onTab: (tab: Id) => void;
}

/** A row of tabs with icons; the current one is underlined in the brand colour. */
export function TabBar<Id extends string>({ tabs, tab, onTab }: TabBarProps<Id>) {
  return (
    <nav role="tablist" className="flex gap-2 border-b border-glass-border">
      {tabs.map(({ id, label, icon: Icon }) => (
        <button
          key={id}
          type="button"
          role="tab"
          aria-selected={tab === id}
          onClick={() => onTab(id)}
          className={cn(
            '-mb-px flex items-center gap-2 border-b-2 px-5 py-3 text-sm font-bold transition-colors',
            tab === id
              ? 'border-brand text-white'
              : 'border-transparent text-text-primary/40 hover:text-text-primary/80',
          )}
        >
          <Icon size={16} />
          {label}
        </button>
      ))}
    </nav>
  );
}

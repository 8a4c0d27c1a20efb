import { BookOpen, StickyNote, Users, type LucideIcon } from 'lucide-react';
import { cn } from '../../shared/cn';

export type WorkspaceTab = 'capitulos' | 'personajes' | 'notas';

const TABS: readonly { id: WorkspaceTab; label: string; icon: LucideIcon }[] = [
  { id: 'capitulos', label: 'Capitulos', icon: BookOpen },
  { id: 'personajes', label: 'Personajes', icon: Users },
  { id: 'notas', label: 'Notas', icon: StickyNote },
];

export function WorkspaceTabs({ tab, onTab }: { tab: WorkspaceTab; onTab: (tab: WorkspaceTab) => void }) {
  return (
    <nav role="tablist" className="flex gap-2 border-b border-glass-border">
      {TABS.map(({ id, label, icon: Icon }) => (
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

import type { LucideIcon } from 'lucide-react';
import { m } from 'motion/react';
import { cn } from '../../shared/cn';

interface NavItemProps {
  icon: LucideIcon;
  label: string;
  path: string;
  active: boolean;
  collapsed: boolean;
  onClick: (path: string) => void;
}

/** One navigation entry of the sidebar. */
export function NavItem({ icon: Icon, label, path, active, collapsed, onClick }: NavItemProps) {
  return (
    <m.a
      href={path}
      title={collapsed ? label : undefined}
      aria-current={active ? 'page' : undefined}
      whileHover={{ x: 4 }}
      onClick={(event) => {
        event.preventDefault();
        onClick(path);
      }}
      className={cn(
        'group flex items-center gap-3 rounded-xl px-3 py-3 text-sm font-medium transition-colors',
        collapsed && 'justify-center',
        active
          ? 'bg-brand text-white shadow-lg shadow-brand/30'
          : 'text-text-primary/60 hover:bg-surface-low hover:text-text-primary',
      )}
    >
      <Icon size={20} className={cn('shrink-0 transition-colors', active ? 'text-white' : 'group-hover:text-brand')} />
      {!collapsed && <span className="truncate">{label}</span>}
    </m.a>
  );
}

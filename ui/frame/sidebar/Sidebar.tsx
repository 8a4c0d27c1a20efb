import { BookOpen, ChevronLeft } from 'lucide-react';
import { m } from 'motion/react';
import { useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { cn } from '../../shared/cn';
import { AuthorCard } from './AuthorCard';
import { isActiveEntry, NAV_ENTRIES, versionLabel } from './navigation';
import { NavItem } from './NavItem';
import { useAuthorProfile } from './useAuthorProfile';

interface SidebarProps {
  collapsed: boolean;
  setCollapsed: (collapsed: boolean) => void;
}

function Wordmark() {
  return (
    <span className="font-display text-xl font-bold tracking-tight text-white">
      Quill<span className="text-brand">mere</span>
    </span>
  );
}

/** The collapsible navigation column on the left of every page. */
export function Sidebar({ collapsed, setCollapsed }: SidebarProps) {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const { settings, version, versionKnown } = useAuthorProfile(pathname);
  // The wordmark fades in when the user expands the sidebar, not when a page mounts its frame
  // (it is already drawn there before the page's code runs, and stays put).
  const [toggledByUser, setToggledByUser] = useState(false);

  return (
    <m.aside
      data-testid="sidebar"
      initial={false}
      animate={{ width: collapsed ? 80 : 260 }}
      transition={{ duration: 0.2, ease: 'easeOut' }}
      className="frosted sticky top-0 z-50 flex h-screen shrink-0 flex-col border-r border-glass-border bg-background/50 backdrop-blur-xl"
    >
      <div className={cn('flex items-center gap-3 p-6', collapsed && 'justify-center')}>
        <div className="flex size-8 shrink-0 items-center justify-center rounded-lg bg-brand shadow-lg shadow-brand/30">
          <BookOpen size={18} className="text-white" />
        </div>
        {!collapsed && (
          <m.div
            initial={toggledByUser ? { opacity: 0 } : false}
            animate={{ opacity: 1 }}
            className="whitespace-nowrap"
          >
            <Wordmark />
          </m.div>
        )}
      </div>

      <nav aria-label="Principal" className="mt-8 flex flex-col gap-2 px-4">
        {NAV_ENTRIES.map((entry) => (
          <NavItem
            key={entry.path}
            {...entry}
            active={isActiveEntry(entry.path, pathname)}
            collapsed={collapsed}
            onClick={(path) => void navigate(path)}
          />
        ))}
      </nav>

      <button
        type="button"
        aria-label={collapsed ? 'Expandir barra lateral' : 'Contraer barra lateral'}
        onClick={() => {
          setToggledByUser(true);
          setCollapsed(!collapsed);
        }}
        className="absolute top-10 -right-3 z-50 flex size-6 items-center justify-center rounded-full bg-brand text-white shadow-lg shadow-brand/30 transition-transform hover:scale-110"
      >
        <ChevronLeft size={14} className={cn('transition-transform duration-200', collapsed && 'rotate-180')} />
      </button>

      {!collapsed && (
        <div className="mt-auto flex flex-col gap-3 p-4">
          <AuthorCard settings={settings} />
          <p
            className={cn(
              'text-center text-[10px] tracking-widest text-text-primary/30 uppercase',
              !versionKnown && 'invisible',
            )}
          >
            {`Quillmere - v${versionLabel(version)}`}
          </p>
        </div>
      )}
    </m.aside>
  );
}

import { LocalImage } from '../../shared/images/LocalImage';
import { cn } from '../../shared/cn';
import { authorInitials } from './navigation';
import type { AuthorSettings } from './useAuthorProfile';

/**
 * The author's picture (or initials), name and alias at the foot of the sidebar.
 * Until the first read has answered (settings undefined) the card keeps its place
 * but shows no placeholder author.
 */
export function AuthorCard({ settings }: { settings: AuthorSettings | null | undefined }) {
  const name = settings?.name ?? '';
  const avatar = settings?.avatar;
  return (
    <div
      data-testid="author-card"
      className={cn(
        'flex items-center gap-3 rounded-2xl border border-glass-border bg-white/[0.03] p-3',
        settings === undefined && '*:invisible',
      )}
    >
      <div className="flex size-10 shrink-0 items-center justify-center overflow-hidden rounded-xl bg-brand/15 font-display text-sm font-bold text-brand">
        {avatar ? (
          <LocalImage src={avatar} alt={name || 'Avatar'} className="size-full object-cover" />
        ) : (
          authorInitials(name)
        )}
      </div>
      <div className="min-w-0">
        <p className="truncate text-sm font-semibold text-white">{name || 'Escritor'}</p>
        <p className="truncate text-[10px] tracking-wider text-text-primary/40 uppercase">
          {settings?.alias || '@autor'}
        </p>
      </div>
    </div>
  );
}

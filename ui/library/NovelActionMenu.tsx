import { Download } from 'lucide-react';
import { ArchiveDeleteItems, MenuItem } from '../shared/menu/MenuParts';
import { DotsMenu } from '../shared/menu/DotsMenu';
import type { NovelSummary } from './novelSummary';

export interface NovelMenuActions {
  toggleArchive: (novel: NovelSummary) => void;
  remove: (novel: NovelSummary) => void;
  exportNovel: (novel: NovelSummary) => void;
}

interface NovelActionMenuProps extends NovelMenuActions {
  novel: NovelSummary;
  /** Classes of the button while closed (its visibility on hover differs between the views). */
  triggerClassName?: string;
  onOpenChange?: (open: boolean) => void;
}

/** The vertical-dots button of one novel and, while open, its menu. */
export function NovelActionMenu({
  novel,
  toggleArchive,
  remove,
  exportNovel,
  triggerClassName,
  onOpenChange,
}: NovelActionMenuProps) {
  return (
    <DotsMenu
      label="Acciones"
      triggerClassName={`text-text-primary/60 transition-all hover:bg-white/10 hover:text-white ${triggerClassName ?? ''}`}
      openTriggerClassName="bg-white/10 text-white opacity-100"
      onOpenChange={onOpenChange}
    >
      {/* The menu stays open behind the confirmation; the click on the dialog closes it. */}
      {(close) => (
        <>
          <MenuItem
            icon={Download}
            label="Exportar"
            onClick={() => {
              close();
              exportNovel(novel);
            }}
          />
          <ArchiveDeleteItems
            archived={novel.status === 'archived'}
            onToggleArchive={() => toggleArchive(novel)}
            onDelete={() => remove(novel)}
          />
        </>
      )}
    </DotsMenu>
  );
}

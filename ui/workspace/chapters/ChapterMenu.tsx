import type { ChapterFileKind } from '../../export';
import { FileDown, FileText } from 'lucide-react';
import { ArchiveDeleteItems, MenuItem } from '../../shared/menu/MenuParts';
import { DotsMenu } from '../../shared/menu/DotsMenu';

interface ChapterMenuProps {
  archived: boolean;
  /** Resolves true once the change is stored: the menu then closes. */
  onToggleArchive: () => Promise<boolean>;
  onDelete: () => void;
  onExport: (kind: ChapterFileKind) => void;
  onOpenChange: (open: boolean) => void;
}

/** A chapter card's menu button and, while open, its entries; clicks here never open the chapter. */
export function ChapterMenu({ archived, onToggleArchive, onDelete, onExport, onOpenChange }: ChapterMenuProps) {
  return (
    <DotsMenu
      label="Opciones del capítulo"
      iconSize={16}
      triggerClassName="text-text-primary/50 hover:bg-white/10 hover:text-white"
      panelClassName="mt-1 w-44"
      onOpenChange={onOpenChange}
    >
      {(close) => {
        const exportAs = (kind: ChapterFileKind) => {
          close();
          onExport(kind);
        };
        return (
          <ArchiveDeleteItems
            archived={archived}
            onToggleArchive={() => void onToggleArchive().then((stored) => stored && close())}
            onDelete={onDelete}
          >
            <MenuItem icon={FileDown} label="Exportar PDF" onClick={() => exportAs('pdf')} />
            <MenuItem icon={FileText} label="Exportar Word" onClick={() => exportAs('docx')} />
          </ArchiveDeleteItems>
        );
      }}
    </DotsMenu>
  );
}

import { Archive, ArchiveRestore, Download, Trash2 } from 'lucide-react';
import { DotsMenu } from '../../shared/menu/DotsMenu';
import { MenuItem } from '../../shared/menu/MenuParts';

interface NovelMenuProps {
  archived: boolean;
  /** Resolves true once the change is stored: the menu then closes. */
  onToggleArchive: () => Promise<boolean>;
  onDelete: () => void;
  onExport: () => void;
}

/** The novel's menu button and, while open, its entries. */
export function NovelMenu({ archived, onToggleArchive, onDelete, onExport }: NovelMenuProps) {
  return (
    <DotsMenu
      label="Menú de la novela"
      triggerClassName="glass rounded-xl p-3 text-text-primary/70 hover:text-white"
      openTriggerClassName="border-brand text-white"
      panelClassName="w-72 p-2"
    >
      {(close) => (
        <>
          <MenuItem
            icon={archived ? ArchiveRestore : Archive}
            label={archived ? 'Desarchivar Novela' : 'Archivar Novela'}
            hint="Mover a la sección de archivados"
            onClick={() => void onToggleArchive().then((stored) => stored && close())}
          />
          <MenuItem
            icon={Download}
            label="Exportar Obra"
            hint="Crea un archivo profesional (PDF, Word, EPUB)"
            onClick={() => {
              close();
              onExport();
            }}
          />
          <MenuItem icon={Trash2} label="Eliminar Todo" hint="Esta acción es irreversible" danger onClick={onDelete} />
        </>
      )}
    </DotsMenu>
  );
}

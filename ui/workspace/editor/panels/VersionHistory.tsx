import { History, RotateCcw, Trash2 } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import type { ChapterSnapshot } from '../../../data/types';
import { useModals } from '../../../frame';
import { deleteSnapshot, listSnapshots, saveSnapshot } from '../snapshots';
import { SidePanel } from './SidePanel';
import { localDateTime } from '../../../shared/formats';
import { logFailure } from '../../../data/failure';

interface VersionHistoryProps {
  chapterId: number;
  /** The editor's HTML now. */
  currentHtml: () => string;
  /** Replaces the editor's document (a change the autosave stores). */
  onRestore: (html: string) => void;
  onClose: () => void;
}

export function VersionHistory({ chapterId, currentHtml, onRestore, onClose }: VersionHistoryProps) {
  const { openPrompt, openConfirmation } = useModals();
  const [snapshots, setSnapshots] = useState<ChapterSnapshot[]>([]);
  const [saving, setSaving] = useState(false);

  const reload = useCallback(
    () =>
      listSnapshots(chapterId).then(setSnapshots, (error: unknown) =>
        logFailure('Failed to load chapter versions:', error),
      ),
    [chapterId],
  );

  useEffect(() => {
    void reload();
  }, [reload]);

  const save = () =>
    openPrompt({
      title: 'Nueva Versión',
      description: 'Guarda el estado actual del capítulo para poder restaurarlo después.',
      placeholder: 'Nombre para esta versión (opcional)...',
      confirmText: 'Guardar Versión',
      icon: History,
      onConfirm: (name) => {
        setSaving(true);
        saveSnapshot(chapterId, currentHtml(), name)
          .then(reload, (error: unknown) => logFailure('Failed to save chapter version:', error))
          .finally(() => setSaving(false));
      },
    });

  const restore = (snapshot: ChapterSnapshot) =>
    openConfirmation({
      title: 'Restaurar Versión',
      message:
        '¿Estás seguro? Se reemplazará todo el contenido actual del editor con esta versión guardada. Los cambios no guardados se perderán.',
      confirmText: 'Restaurar',
      type: 'warning',
      onConfirm: () => onRestore(snapshot.content ?? ''),
    });

  const remove = (snapshot: ChapterSnapshot) =>
    openConfirmation({
      title: 'Eliminar Versión',
      message: '¿Estás seguro de que deseas eliminar esta versión del historial? Esta acción no se puede deshacer.',
      confirmText: 'Eliminar',
      type: 'danger',
      onConfirm: () => {
        deleteSnapshot(chapterId, snapshot.id).then(reload, (error: unknown) =>
          logFailure('Failed to delete chapter version:', error),
        );
      },
    });

  return (
    <SidePanel title=" Historial" icon={History} onClose={onClose}>
      <button
        type="button"
        disabled={saving}
        onClick={save}
        className="mb-4 w-full rounded-xl bg-brand py-2.5 text-xs font-bold text-white transition hover:brightness-110 disabled:opacity-50"
      >
        Crear Respaldo
      </button>
      {snapshots.length === 0 ? (
        <p className="py-8 text-center text-xs text-text-primary/40">No hay versiones.</p>
      ) : (
        <ul className="space-y-2">
          {snapshots.map((snapshot) => (
            <li
              key={snapshot.id}
              className="group flex items-center justify-between rounded-xl border border-white/5 bg-black/20 px-3 py-2"
            >
              <div className="min-w-0">
                <p className="text-[10px] text-text-primary/40">
                  {localDateTime(snapshot.created_at) || snapshot.created_at}
                </p>
                <p className="truncate text-sm text-text-primary/80">{snapshot.note || 'Versión'}</p>
              </div>
              <div className="flex gap-1 opacity-0 transition-opacity group-hover:opacity-100 focus-within:opacity-100">
                <button
                  type="button"
                  title="Restaurar"
                  onClick={() => restore(snapshot)}
                  className="p-1.5 text-text-primary/50 hover:text-brand"
                >
                  <RotateCcw size={14} />
                </button>
                <button
                  type="button"
                  title="Eliminar"
                  onClick={() => remove(snapshot)}
                  className="p-1.5 text-text-primary/50 hover:text-red-400"
                >
                  <Trash2 size={14} />
                </button>
              </div>
            </li>
          ))}
        </ul>
      )}
    </SidePanel>
  );
}

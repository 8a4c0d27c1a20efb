import { Activity, History } from 'lucide-react';
import { DialogShell } from '../../shared/dialog/DialogShell';
import type { Novel } from '../../data/types';
import type { CharacterRecord } from '../record/metadata';

interface SagaVersionsDialogProps {
  isOpen: boolean;
  record: CharacterRecord;
  versions: readonly CharacterRecord[];
  allNovels: readonly Pick<Novel, 'id' | 'title'>[];
  onSync: (version: CharacterRecord) => void;
  onLinkNew: () => void;
  onClose: () => void;
}

const localDate = (value: unknown) => {
  if (typeof value !== 'string' || value === '') return '---';
  const date = new Date(value.includes('T') ? value : `${value.replace(' ', 'T')}Z`);
  return Number.isNaN(date.getTime()) ? '---' : date.toLocaleDateString();
};

/** "Evolución en la Saga": the other versions of the character as a timeline. */
export function SagaVersionsDialog({
  isOpen,
  record,
  versions,
  allNovels,
  onSync,
  onLinkNew,
  onClose,
}: SagaVersionsDialogProps) {
  const title = (novelId: unknown) => allNovels.find((novel) => novel.id === novelId)?.title ?? 'Proyecto Desconocido';
  return (
    <DialogShell
      isOpen={isOpen}
      onClose={onClose}
      label="Evolución en la Saga"
      backdrop="bg-black/70"
      cardClassName="max-h-[80vh] max-w-4xl rounded-[32px] border-[#2b303b] bg-[#14161a]"
      bodyClassName="px-8 py-6"
      header={
        <header className="border-b border-white/5 py-6 pr-16 pl-8">
          <div>
            <h2 className="font-display text-2xl font-bold text-white">Evolución en la Saga</h2>
            <p className="text-sm text-slate-500">Cronología de cambios para {record.name}</p>
          </div>
        </header>
      }
      footer={
        <footer className="flex flex-wrap items-center justify-between gap-4 border-t border-white/5 px-8 py-5">
          <p className="max-w-lg text-xs text-slate-500">
            Las variaciones de saga permiten que un personaje evolucione a través de diferentes libros manteniendo su
            esencia y conexiones.
          </p>
          <button
            type="button"
            onClick={onLinkNew}
            data-default
            className="rounded-xl bg-blue-600 px-5 py-2.5 text-sm font-bold text-white hover:bg-blue-500"
          >
            Vincular Nueva Variación
          </button>
        </footer>
      }
    >
      {versions.length === 0 ? (
        <div className="py-12 text-center">
          <p className="font-bold text-white">Sin Variaciones de Saga</p>
          <p className="text-sm text-slate-500">
            Este personaje aún no tiene otras versiones registradas en la cronología global de tus obras.
          </p>
        </div>
      ) : (
        <ol className="relative flex flex-col gap-6 border-l border-dashed border-white/10 pl-8">
          {versions.map((version, index) => {
            const current = version.id === record.id;
            const localCopy = !current && version.novel_id === record.novel_id;
            return (
              <li key={String(version.id ?? `new-${index}`)} data-testid="saga-version" className="relative">
                <span
                  className={`absolute top-4 -left-[49px] flex size-8 items-center justify-center rounded-full border-4 border-[#14161a] ${
                    current ? 'bg-blue-500 text-white' : 'bg-slate-700 text-slate-300'
                  }`}
                >
                  {current ? <Activity size={14} /> : <History size={14} />}
                </span>
                <article className="rounded-2xl border border-[#2b303b] bg-[#1f232b] p-5">
                  <div className="flex flex-wrap items-start justify-between gap-3">
                    <div className="flex flex-col gap-2">
                      <h3 className="font-bold text-white">{title(version.novel_id)}</h3>
                      <div className="flex flex-wrap gap-2 text-[9px] font-black tracking-widest uppercase">
                        <span
                          className={
                            current
                              ? 'rounded bg-blue-500/20 px-2 py-0.5 text-blue-300'
                              : 'rounded bg-white/5 px-2 py-0.5 text-slate-400'
                          }
                        >
                          {current ? 'Instancia Actual' : 'Versión Relacionada'}
                        </span>
                        {localCopy && (
                          <span className="rounded bg-amber-500/20 px-2 py-0.5 text-amber-300">Duplicado Local</span>
                        )}
                      </div>
                    </div>
                    <div className="text-right">
                      <span className="block text-[9px] font-black tracking-widest text-slate-500 uppercase">
                        Sincronizado
                      </span>
                      <span className="font-mono text-xs text-slate-300">{localDate(version.updated_at)}</span>
                    </div>
                  </div>
                  <p className="mt-3 line-clamp-2 text-sm text-slate-400">
                    {version.description || 'Este personaje no tiene una descripción base en esta entrega.'}
                  </p>
                  <div className="mt-4 flex items-center justify-between gap-3">
                    {!current ? (
                      <button
                        type="button"
                        onClick={() => onSync(version)}
                        className="flex items-center gap-2 rounded-lg bg-blue-500/10 px-3 py-1.5 text-xs font-bold text-blue-300 hover:bg-blue-500 hover:text-white"
                      >
                        <History size={12} /> Sincronizar Historia
                      </button>
                    ) : (
                      <span />
                    )}
                    <span className="rounded-full border border-white/10 px-3 py-1 text-[10px] font-bold text-slate-400">
                      {version.role || 'Papel Variable'}
                    </span>
                  </div>
                </article>
              </li>
            );
          })}
        </ol>
      )}
    </DialogShell>
  );
}

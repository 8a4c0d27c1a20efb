import { AlertCircle, CheckCircle2, Download, Play, RefreshCw } from 'lucide-react';
import { AnimatePresence, m } from 'motion/react';
import type { ReactNode } from 'react';
import { cn } from '../../shared/cn';
import { useUpdateCard, type UpdateStatus } from './useUpdateCard';

const NOTES_FALLBACK = 'Se han detectado mejoras de rendimiento y nuevas características.';

function Block({ id, children }: { id: UpdateStatus; children: ReactNode }) {
  return (
    <m.div
      key={id}
      data-testid={`update-${id}`}
      initial={{ opacity: 0, y: 6 }}
      animate={{ opacity: 1, y: 0 }}
      exit={{ opacity: 0, y: -6 }}
      transition={{ duration: 0.2 }}
    >
      {children}
    </m.div>
  );
}

const linkClass = 'mt-3 text-sm font-semibold text-brand hover:underline';

/** "Actualizaciones del Sistema": checks the signed update feed and installs a newer release. */
export function UpdateCard() {
  const { status, update, installing, percent, errorText, check, install } = useUpdateCard();
  const busy = status === 'checking' || installing;

  return (
    <section className="glass relative rounded-3xl p-6 pb-10" aria-labelledby="update-card-title">
      <div className="flex items-start justify-between gap-4">
        <div>
          <h3 id="update-card-title" className="text-lg font-bold text-white">
            Actualizaciones del Sistema
          </h3>
          <p className="mt-1 text-sm text-text-primary/60">
            Mantén tu Quillmere al día con las últimas funciones y correcciones de seguridad.
          </p>
        </div>
        <RefreshCw size={20} aria-hidden className={cn('shrink-0 text-brand', busy && 'animate-spin')} />
      </div>

      <div className="mt-5">
        <AnimatePresence mode="wait" initial={false}>
          {status === 'idle' && (
            <Block id="idle">
              <button
                type="button"
                onClick={() => void check()}
                className="flex items-center gap-2 rounded-xl bg-brand px-5 py-2.5 text-sm font-bold text-white hover:bg-brand/90"
              >
                <RefreshCw size={16} />
                Buscar Actualizaciones
              </button>
            </Block>
          )}
          {status === 'checking' && (
            <Block id="checking">
              <p className="animate-pulse text-sm text-text-primary/70">Buscando nuevas versiones...</p>
            </Block>
          )}
          {status === 'uptodate' && (
            <Block id="uptodate">
              <div className="flex items-center gap-3 rounded-2xl border border-green-500/30 bg-green-500/10 p-4 text-green-400">
                <CheckCircle2 size={20} />
                <span className="font-semibold">¡Tu sistema está actualizado!</span>
              </div>
              <button type="button" onClick={() => void check()} className={linkClass}>
                Buscar de nuevo
              </button>
            </Block>
          )}
          {status === 'available' && (
            <Block id="available">
              <div className="rounded-2xl border border-brand/30 bg-brand/10 p-4">
                <p className="flex items-center gap-2 font-bold text-white">
                  <Download size={18} className="text-brand" />
                  Nueva versión disponible: {update?.version}
                </p>
                <p className="mt-2 text-sm whitespace-pre-line text-text-primary/70">
                  {update?.body || NOTES_FALLBACK}
                </p>
              </div>
              {installing ? (
                <div className="mt-4" data-testid="update-progress">
                  <div className="mb-1 flex justify-between text-xs text-text-primary/70">
                    <span>Descargando...</span>
                    <span>{Math.round(percent)}%</span>
                  </div>
                  <div className="h-2 overflow-hidden rounded-full bg-white/10">
                    <m.div
                      className="h-full rounded-full bg-brand"
                      initial={{ width: 0 }}
                      animate={{ width: `${percent}%` }}
                    />
                  </div>
                </div>
              ) : (
                <button
                  type="button"
                  onClick={() => void install()}
                  className="mt-4 flex items-center gap-2 rounded-xl bg-brand px-5 py-2.5 text-sm font-bold text-white hover:bg-brand/90"
                >
                  <Play size={16} />
                  Instalar y Reiniciar
                </button>
              )}
            </Block>
          )}
          {status === 'error' && (
            <Block id="error">
              <div className="flex items-start gap-3 rounded-2xl border border-red-500/30 bg-red-500/10 p-4 text-red-400">
                <AlertCircle size={20} className="mt-0.5 shrink-0" />
                <div>
                  <p className="font-bold">Error en la búsqueda</p>
                  <p className="text-sm text-red-300/80">{errorText}</p>
                </div>
              </div>
              <button type="button" onClick={() => void check()} className={linkClass}>
                Intentar nuevamente
              </button>
            </Block>
          )}
        </AnimatePresence>
      </div>

      <span className="absolute right-5 bottom-3 font-mono text-[10px] text-text-primary/40">v0.1.0-alpha</span>
    </section>
  );
}

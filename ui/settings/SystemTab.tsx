import { TriangleAlert } from 'lucide-react';
import { UpdateCard } from './update/UpdateCard';
import { BackupCards } from './BackupCards';

type SystemTabProps = Parameters<typeof BackupCards>[0];

/** The system tab: what a backup of the library holds and what it leaves out, the update card, then backup and restore. */
export function SystemTab(props: SystemTabProps) {
  return (
    <div className="flex flex-col gap-8">
      <section className="flex items-start gap-4 rounded-3xl border border-amber-500/20 bg-amber-500/5 p-6 md:p-8">
        <TriangleAlert size={24} className="mt-0.5 shrink-0 text-amber-400" />
        <div className="flex flex-col gap-4">
          <div>
            <h2 className="text-lg font-bold text-amber-300">Gestión de Copias de Seguridad</h2>
            <p className="mt-1 text-sm text-text-primary/70">
              Este archivo contiene toda la <strong className="text-white">base de datos textual</strong>: novelas,
              capítulos, fichas de personajes y configuración.
            </p>
          </div>
          <div className="rounded-2xl border border-red-500/30 bg-red-500/10 p-4 text-sm text-text-primary/80">
            <p className="mb-2 font-bold text-red-300">⚠️ Importante: Imágenes no incluidas</p>
            <p>
              Las imágenes (portadas, avatares) se guardan en tu carpeta de{' '}
              <strong className="text-white">Documentos/Quillmere</strong>. Debes copiar esa carpeta manualmente si
              cambias de equipo.
            </p>
            <br />
            <p>
              <span className="font-bold text-orange-400">Auto-Recuperación:</span> Si restauras este backup en otro PC,
              el sistema reconectará las imágenes automáticamente siempre que la carpeta{' '}
              <code className="rounded bg-black/30 px-1.5 py-0.5 text-xs">Quillmere</code> exista en tus Documentos.
            </p>
          </div>
        </div>
      </section>
      <UpdateCard />
      <BackupCards {...props} />
    </div>
  );
}

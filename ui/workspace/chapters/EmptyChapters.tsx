import { Feather } from 'lucide-react';

export function EmptyChapters({ onPrologue }: { onPrologue: () => void }) {
  return (
    <div className="glass flex flex-col items-center gap-4 rounded-[2rem] px-8 py-16 text-center">
      <span className="flex size-16 items-center justify-center rounded-2xl bg-brand/15 text-brand">
        <Feather size={30} />
      </span>
      <h3 className="font-display text-2xl font-bold text-white">El papel espera tus palabras</h3>
      <p className="max-w-md text-sm text-text-primary/50">
        No has creado ningún capítulo aún. Comienza tu historia creando el primer capítulo.
      </p>
      <button
        type="button"
        onClick={onPrologue}
        className="mt-2 rounded-xl bg-brand px-6 py-3 text-sm font-bold text-white shadow-lg shadow-brand/20 transition-all hover:brightness-110"
      >
        Escribir Prólogo
      </button>
    </div>
  );
}

import { useNavigate } from 'react-router';
import { LIBRARY_ADDRESS } from '../../shared/addresses';

export function WorkspaceNotFound() {
  const navigate = useNavigate();
  return (
    <div className="flex h-[60vh] flex-col items-center justify-center gap-6 text-center">
      <h1 className="font-display text-3xl font-bold text-white">Novela no encontrada</h1>
      <button
        type="button"
        onClick={() => void navigate(LIBRARY_ADDRESS)}
        className="rounded-xl bg-brand px-6 py-3 text-sm font-bold tracking-widest text-white shadow-lg shadow-brand/20 hover:brightness-110"
      >
        VOLVER
      </button>
    </div>
  );
}

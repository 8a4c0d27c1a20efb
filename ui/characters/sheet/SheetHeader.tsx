import { Compass, History, Save, Target } from 'lucide-react';
import type { ReactNode } from 'react';
import { SheetBadge, SheetHeaderBar } from '../../sheets';
import type { CharacterRecord, CharacterVisuals } from '../record/metadata';
import { SHEET_ACCENT } from './tabs/TraitsCard';

interface SheetHeaderProps {
  name: CharacterRecord['name'];
  role: CharacterRecord['role'];
  archetype: string | undefined;
  completeness: number;
  colorKey: CharacterVisuals['color_key'];
  onName: (name: string) => void;
  onColorKey: (color: string) => void;
  analysisButton: ReactNode;
  onVersions: () => void;
  onSave: () => void;
}

export function SheetHeader({
  name,
  role,
  archetype,
  completeness,
  colorKey,
  onName,
  onColorKey,
  analysisButton,
  onVersions,
  onSave,
}: SheetHeaderProps) {
  const key = colorKey || SHEET_ACCENT;
  return (
    <SheetHeaderBar
      className="min-h-28 py-4 lg:gap-6"
      actions={
        <>
          {analysisButton}
          <button
            type="button"
            onClick={onVersions}
            aria-label="Versiones de Saga"
            title="Versiones de Saga"
            className="flex items-center gap-2 rounded-xl border border-[#2b303b] px-4 py-2.5 text-xs font-bold text-slate-300 hover:border-white/20 hover:text-white"
          >
            <History size={16} /> <span className="hidden lg:inline">Versiones de Saga</span>
          </button>
          <button
            type="button"
            onClick={onSave}
            aria-label="Guardar"
            className="flex items-center gap-2 rounded-xl bg-blue-600 px-5 py-2.5 text-xs font-bold text-white shadow-lg shadow-blue-600/30 hover:bg-blue-500"
          >
            <Save size={16} /> <span className="hidden lg:inline">Guardar</span>
          </button>
        </>
      }
    >
      <div className="flex min-w-0 flex-1 flex-col gap-2">
        <div className="flex min-w-0 flex-wrap items-center gap-x-4 gap-y-2">
          <input
            aria-label="Nombre del Personaje"
            value={name ?? ''}
            onChange={(event) => onName(event.target.value)}
            placeholder="Nombre del Personaje"
            className="field-sizing-content max-w-full min-w-12 shrink bg-transparent font-display text-2xl font-bold text-white outline-none placeholder:text-slate-700 lg:text-3xl"
            style={{ textShadow: `0 0 24px ${SHEET_ACCENT}55` }}
          />
          <div className="hidden shrink-0 gap-2 xl:flex">
            {archetype && <SheetBadge label={archetype} color="rose" icon={Compass} />}
            {role && <SheetBadge label={role} color="cyan" icon={Target} />}
          </div>
        </div>
        <div className="flex items-center gap-4">
          <div
            title="Perfil de Personaje"
            className="flex items-center gap-3 rounded-full border border-[#2b303b] bg-[#14161a] px-4 py-1.5"
          >
            <span className="hidden text-[9px] font-black tracking-widest whitespace-nowrap text-slate-500 uppercase lg:inline">
              Perfil de Personaje
            </span>
            <span data-testid="completeness" className="font-mono text-xs font-bold text-blue-400">
              {completeness}%
            </span>
            <span className="h-1.5 w-32 overflow-hidden rounded-full bg-white/5">
              <span
                className="block h-full rounded-full bg-gradient-to-r from-blue-500 to-cyan-400 transition-all"
                style={{ width: `${completeness}%` }}
              />
            </span>
          </div>
          <label className="relative flex cursor-pointer items-center gap-2" title="Color Key">
            <span className="size-5 rounded-full border-2 border-white/30" style={{ backgroundColor: key }} />
            <span className="hidden text-[9px] font-black tracking-widest whitespace-nowrap text-slate-500 uppercase lg:inline">
              Color Key
            </span>
            <input
              type="color"
              aria-label="Color Key"
              value={key}
              onChange={(event) => onColorKey(event.target.value)}
              className="absolute inset-0 size-full cursor-pointer opacity-0"
            />
          </label>
        </div>
      </div>
    </SheetHeaderBar>
  );
}

import { BookOpen, History } from 'lucide-react';
import { cn } from '../../../shared/cn';
import { useState } from 'react';
import { QuickPromptDialog } from '../../pattern';
import { SHEET_INPUT, SHEET_LABEL, SheetCard, RemoveButton } from '../../../sheets';
import { patchGroup, type FactionContext } from './factionContext';
import type { Milestone } from './factionMetadata';

export function LoreTab({ context }: { context: FactionContext }) {
  const { metadata, color } = context;
  const { lore } = metadata;
  const [asking, setAsking] = useState(false);
  const setMilestones = (milestones: Milestone[]) => patchGroup(context, 'lore', { milestones });
  const edit = (at: number, patch: Partial<Milestone>) =>
    setMilestones(lore.milestones.map((entry, i) => (i === at ? { ...entry, ...patch } : entry)));
  return (
    <SheetCard icon={BookOpen} title=" Ideología & Legado" iconColor="text-red-400">
      <div className="grid grid-cols-1 gap-5 lg:grid-cols-2">
        <label className="flex flex-col gap-2">
          <span className={SHEET_LABEL}>Metas Principales</span>
          <textarea
            rows={4}
            value={lore.goals}
            placeholder="¿Qué buscan lograr?"
            onChange={(event) => patchGroup(context, 'lore', { goals: event.target.value })}
            className={cn(SHEET_INPUT, 'resize-y')}
          />
        </label>
        <label
          className="flex flex-col gap-2 rounded-2xl border p-3"
          style={{ backgroundColor: `${color}05`, borderColor: `${color}10` }}
        >
          <span className={SHEET_LABEL} style={{ color }}>
            Secretos & Agenda Oculta
          </span>
          <textarea
            rows={4}
            value={lore.secrets}
            placeholder="Lo que ocultan al mundo..."
            onChange={(event) => patchGroup(context, 'lore', { secrets: event.target.value })}
            className={cn(SHEET_INPUT, 'resize-y')}
          />
        </label>
      </div>
      <div className="mt-8 flex flex-col gap-3">
        <div className="flex items-center justify-between">
          <span className={`${SHEET_LABEL} flex items-center gap-2`}>
            <History size={12} /> Hitos Históricos
          </span>
          <button
            type="button"
            onClick={() => setAsking(true)}
            style={{ color }}
            className="rounded-lg px-2 py-1 text-[10px] font-black tracking-widest uppercase hover:bg-white/5"
          >
            [+] Añadir Suceso
          </button>
        </div>
        {lore.milestones.map((milestone, at) => (
          <div key={at} className="flex items-center gap-3">
            <input
              aria-label="Año del suceso"
              value={milestone.year}
              placeholder="AÑO"
              onChange={(event) => edit(at, { year: event.target.value })}
              className={cn(SHEET_INPUT, 'w-28 shrink-0')}
            />
            <input
              aria-label="Suceso"
              value={milestone.name}
              placeholder="Descripción del evento..."
              onChange={(event) => edit(at, { name: event.target.value })}
              className={SHEET_INPUT}
            />
            <RemoveButton
              label="Eliminar suceso"
              onClick={() => setMilestones(lore.milestones.filter((_, i) => i !== at))}
            />
          </div>
        ))}
      </div>
      <QuickPromptDialog
        isOpen={asking}
        onClose={() => setAsking(false)}
        title="Nuevo Hito Histórico"
        description="¿Qué ocurrió en la historia de esta facción?"
        placeholder="Nombre del suceso..."
        icon={History}
        color={color}
        onConfirm={(name) => name && setMilestones([...lore.milestones, { name, year: '---' }])}
      />
    </SheetCard>
  );
}

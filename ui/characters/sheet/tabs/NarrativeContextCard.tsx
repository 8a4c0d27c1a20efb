import { BookMarked } from 'lucide-react';
import { memo } from 'react';
import type { Novel } from '../../../data/types';
import { SHEET_INPUT, SheetCard } from '../../../sheets';
import { CHARACTER_ROLES } from '../../record/metadata';
import type { DraftActions } from '../useCharacterDraft';
import { ChoiceField } from '../fields';

interface NarrativeContextCardProps {
  novelId: number | null | undefined;
  role: string | null | undefined;
  novels: readonly Pick<Novel, 'id' | 'title'>[];
  actions: DraftActions;
}

const isListedRole = (role: string) => (CHARACTER_ROLES as readonly string[]).includes(role);

/** "Contexto Narrativo": the novel the character belongs to and its role. */
export const NarrativeContextCard = memo(function NarrativeContextCard({
  novelId,
  role,
  novels,
  actions,
}: NarrativeContextCardProps) {
  const current = role ?? '';
  return (
    <SheetCard icon={BookMarked} title="Contexto Narrativo" iconColor="text-emerald-400">
      <div className="flex flex-col gap-5">
        <ChoiceField
          label="Novela Asignada"
          emptyLabel="-- Sin Asignar --"
          options={novels.map((novel) => ({ id: novel.id, name: novel.title }))}
          value={novelId}
          onChange={(value) => actions.setRecord({ novel_id: value })}
        />
        <div className="flex flex-col gap-2">
          <span className="text-[10px] font-black tracking-[0.2em] text-slate-500 uppercase">Rol</span>
          <div className="flex flex-wrap gap-2">
            {CHARACTER_ROLES.map((option) => (
              <button
                key={option}
                type="button"
                aria-pressed={current === option}
                onClick={() => actions.setRecord({ role: option })}
                className={`rounded-xl border px-3 py-2 text-xs font-bold transition-colors ${
                  current === option
                    ? 'border-emerald-500/40 bg-emerald-500/15 text-emerald-300'
                    : 'border-[#2b303b] bg-[#1f232b] text-slate-400 hover:text-white'
                }`}
              >
                {option}
              </button>
            ))}
            <input
              aria-label="Otro rol"
              value={isListedRole(current) ? '' : current}
              onChange={(event) => actions.setRecord({ role: event.target.value })}
              placeholder="Otro..."
              className={`${SHEET_INPUT} w-32 py-2 text-xs`}
            />
          </div>
        </div>
      </div>
    </SheetCard>
  );
});

import { Brain, Compass, HeartPulse, Scale } from 'lucide-react';
import { SHEET_INPUT, SheetCard } from '../../../sheets';
import { MORAL_ALIGNMENTS, type CharacterMetadata } from '../../record/metadata';
import type { DraftActions } from '../useCharacterDraft';
import { LabelledCard, PercentSlider, TextAreaCard, TextField } from '../fields';

export function PsychologyTab({ metadata, actions }: { metadata: CharacterMetadata; actions: DraftActions }) {
  const { psychology } = metadata;
  const set = (key: string) => (value: unknown) => actions.setGroup('psychology', { [key]: value });
  return (
    <div className="grid grid-cols-12 gap-8">
      <div className="col-span-12 lg:col-span-4">
        <SheetCard icon={Compass} title="Brújula Moral" iconColor="text-indigo-400">
          <div className="grid grid-cols-3 gap-2">
            {MORAL_ALIGNMENTS.map((alignment) => (
              <button
                key={alignment}
                type="button"
                aria-pressed={psychology.alignment === alignment}
                onClick={() => set('alignment')(alignment)}
                className={`aspect-square rounded-2xl border text-xs font-bold transition-colors ${
                  psychology.alignment === alignment
                    ? 'border-indigo-400 bg-indigo-500 text-white shadow-[0_0_20px_#6366f166]'
                    : 'border-[#2b303b] bg-[#1f232b] text-slate-400 hover:text-white'
                }`}
              >
                {alignment}
              </button>
            ))}
          </div>
          <div className="mt-8">
            <PercentSlider
              label="Estabilidad Mental"
              icon={Scale}
              value={psychology.stability ?? 50}
              onChange={set('stability')}
              accent="#6366f1"
            />
          </div>
        </SheetCard>
      </div>
      <div className="col-span-12 flex flex-col gap-8 lg:col-span-8">
        <SheetCard icon={Brain} title="Arquetipo & Virtud" iconColor="text-purple-400">
          <div className="flex flex-col gap-4">
            <TextField
              label="Arquetipo"
              value={psychology.arquetype}
              onChange={set('arquetype')}
              placeholder="Ej: El Mentor, El Rebelde..."
            />
            <div className="grid grid-cols-2 gap-4">
              <TextField label="Virtud" value={psychology.virtue} onChange={set('virtue')} placeholder="Lealtad..." />
              <TextField
                label="Defecto (Hamartia)"
                value={psychology.flaw}
                onChange={set('flaw')}
                placeholder="Orgullo..."
              />
            </div>
          </div>
        </SheetCard>
        <div className="grid grid-cols-1 gap-8 md:grid-cols-2">
          <TextAreaCard
            label="Miedos & Puntos de Quiebre"
            color="text-red-400"
            value={psychology.fears}
            onChange={set('fears')}
            placeholder="¿Qué rompería su voluntad de vivir?"
          />
          <TextAreaCard
            label="Deseos & Ambiciones"
            color="text-emerald-400"
            value={psychology.desires}
            onChange={set('desires')}
            placeholder="El sueño que lo mantiene despierto..."
          />
        </div>
        <LabelledCard icon={HeartPulse} iconColor="text-rose-400" title="Motivación Intrínseca">
          <input
            value={psychology.motivation ?? ''}
            onChange={(event) => set('motivation')(event.target.value)}
            placeholder="La razón última de sus actos..."
            className={SHEET_INPUT}
          />
        </LabelledCard>
      </div>
    </div>
  );
}

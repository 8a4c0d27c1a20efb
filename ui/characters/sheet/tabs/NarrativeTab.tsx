import {
  BookOpen,
  ChevronDown,
  Minus,
  Quote,
  Sparkles,
  Star,
  Target,
  TrendingUp,
  Zap,
  type LucideIcon,
} from 'lucide-react';
import { SheetCard } from '../../../sheets';
import { NARRATIVE_ARCS, type CharacterMetadata, type CharacterRecord } from '../../record/metadata';
import type { DraftActions } from '../useCharacterDraft';
import { LabelledCard, PercentSlider } from '../fields';

const ARC_ICONS: Record<string, LucideIcon> = {
  Crecimiento: TrendingUp,
  Caída: ChevronDown,
  Estático: Minus,
  Redención: Sparkles,
  Corrupción: Zap,
};

const AREA =
  'w-full resize-none rounded-2xl border border-[#2b303b] bg-[#1f232b] p-4 text-sm text-slate-200 outline-none placeholder:text-slate-600 focus:border-blue-500/60';

interface NarrativeTabProps {
  biography: CharacterRecord['biography'];
  metadata: CharacterMetadata;
  actions: DraftActions;
}

export function NarrativeTab({ biography, metadata, actions }: NarrativeTabProps) {
  const { narrative } = metadata;
  const set = (key: string) => (value: unknown) => actions.setGroup('narrative', { [key]: value });
  return (
    <div className="grid grid-cols-12 gap-8">
      <div className="col-span-12 flex flex-col gap-8 lg:col-span-5">
        <SheetCard icon={TrendingUp} title="Evolución Narrativa" iconColor="text-emerald-400">
          <div className="flex justify-between gap-2">
            {NARRATIVE_ARCS.map((arc) => {
              const Icon = ARC_ICONS[arc.id] ?? TrendingUp;
              const chosen = narrative.arc === arc.id;
              return (
                <button
                  key={arc.id}
                  type="button"
                  aria-pressed={chosen}
                  onClick={() => set('arc')(arc.id)}
                  className="flex flex-col items-center gap-2"
                >
                  <span
                    className={`flex size-12 items-center justify-center rounded-2xl border transition-all ${
                      chosen
                        ? '-translate-y-1 border-emerald-400 bg-emerald-500 text-white shadow-[0_8px_20px_#10b98155]'
                        : 'border-[#2b303b] bg-[#1f232b] text-slate-500 hover:text-white'
                    }`}
                  >
                    <Icon size={20} />
                  </span>
                  <span
                    className={`text-[9px] font-black tracking-widest uppercase ${chosen ? 'text-emerald-300' : 'text-slate-600'}`}
                  >
                    {arc.label}
                  </span>
                </button>
              );
            })}
          </div>
          <div className="mt-8">
            <PercentSlider
              label="Peso en la Trama"
              icon={Star}
              value={narrative.gravity ?? 50}
              onChange={set('gravity')}
              accent="#10b981"
            />
            <p className="mt-2 text-[11px] text-slate-500">
              Centralidad del personaje para la resolución de la trama global en esta obra.
            </p>
          </div>
        </SheetCard>
        <LabelledCard icon={Target} iconColor="text-emerald-400" title="Evento Detonante">
          <textarea
            rows={4}
            value={narrative.incitingIncident ?? ''}
            onChange={(event) => set('incitingIncident')(event.target.value)}
            placeholder="El momento exacto que cambió su vida para siempre antes de la historia..."
            className={AREA}
          />
        </LabelledCard>
        <LabelledCard icon={Quote} iconColor="text-emerald-400" title="Cita o Lema">
          <textarea
            rows={2}
            value={narrative.quote ?? ''}
            onChange={(event) => set('quote')(event.target.value)}
            placeholder={'"El mundo no nos pertenece, solo lo habitamos por un suspiro..."'}
            className={`${AREA} font-serif text-lg italic`}
          />
        </LabelledCard>
      </div>
      <div className="col-span-12 lg:col-span-7">
        <LabelledCard icon={BookOpen} iconColor="text-emerald-400" title="Biografía Completa" side="Crónica Narrativa">
          <textarea
            value={biography ?? ''}
            onChange={(event) => actions.setRecord({ biography: event.target.value })}
            placeholder="Escribe la historia completa del personaje, respetando su voz y los hitos de su vida..."
            className={`${AREA} h-[400px] leading-relaxed`}
          />
        </LabelledCard>
      </div>
    </div>
  );
}

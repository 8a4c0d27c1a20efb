import { Activity, Eye, Gem, Move, Sparkles, User } from 'lucide-react';
import { useLocalImage } from '../../../shared/images/useLocalImage';
import { SHEET_INPUT, SheetCard, TagInput } from '../../../sheets';
import { accessoryList, type CharacterMetadata, type CharacterRecord } from '../../record/metadata';
import type { DraftActions } from '../useCharacterDraft';
import { FieldTile, LabelledCard, SideLabel } from '../fields';
import { SHEET_ACCENT } from './TraitsCard';

const TILES = [
  { key: 'eyes', icon: Eye, label: 'Ojos', placeholder: 'Celestes profundos, forma almendrada...' },
  { key: 'hair', icon: Sparkles, label: 'Cabello', placeholder: 'Negro azabache, despeinado...' },
  { key: 'build', icon: Move, label: 'Complexión', placeholder: 'Atlética, hombros anchos...' },
  { key: 'skin', icon: User, label: 'Tez / Piel', placeholder: 'Pálida, cicatrices leves...' },
] as const;

interface PhysicalTabProps {
  image: CharacterRecord['image'];
  metadata: CharacterMetadata;
  actions: DraftActions;
}

export function PhysicalTab({ image, metadata, actions }: PhysicalTabProps) {
  const url = useLocalImage(image);
  const { physical, vitals } = metadata;
  const set = (key: string) => (value: unknown) => actions.setGroup('physical', { [key]: value });
  return (
    <div className="grid grid-cols-12 gap-8">
      <div className="col-span-12 lg:col-span-4">
        <SheetCard icon={Activity} title="Biometría & Datos" iconColor="text-amber-400">
          <div className="relative aspect-[4/5] overflow-hidden rounded-3xl border border-[#2b303b] bg-[#0f1114]">
            {url ? (
              <img src={url} alt="" className="absolute inset-0 size-full object-cover opacity-70" />
            ) : (
              <User size={96} className="absolute inset-0 m-auto text-slate-700" />
            )}
            <div
              className="scan-line absolute inset-x-0 h-px"
              style={{ backgroundColor: SHEET_ACCENT, boxShadow: `0 0 12px ${SHEET_ACCENT}` }}
            />
            <div className="absolute inset-0 bg-[radial-gradient(circle,transparent_40%,#000000cc)]" />
            <span className="absolute top-1/2 left-2 -translate-y-1/2 rounded bg-black/60 px-2 py-1 font-mono text-[10px] text-blue-300">
              {vitals.height || '0'} CM
            </span>
            <span className="absolute top-1/2 right-2 -translate-y-1/2 rounded bg-black/60 px-2 py-1 font-mono text-[10px] text-blue-300">
              {vitals.age || '0'} AÑOS
            </span>
          </div>
          <span className="mt-6 mb-2 block text-[10px] font-black tracking-[0.2em] text-slate-500 uppercase">
            Presencia & Aura
          </span>
          <p className="rounded-2xl border border-[#2b303b] bg-[#1f232b] p-4 text-sm text-slate-300 italic">
            {physical.impression || 'Inicializando registro de aura...'}
          </p>
        </SheetCard>
      </div>
      <div className="col-span-12 flex flex-col gap-8 lg:col-span-8">
        <div className="grid grid-cols-1 gap-4 md:grid-cols-2">
          {TILES.map(({ key, icon, label, placeholder }) => (
            <FieldTile
              key={key}
              icon={icon}
              label={label}
              value={physical[key]}
              onChange={set(key)}
              placeholder={placeholder}
            />
          ))}
        </div>
        <SheetCard
          icon={Gem}
          title="Accesorios & Marcas Distintivas"
          iconColor="text-amber-400"
          headerAction={<SideLabel text="Detalles Visuales" />}
        >
          <TagInput
            tags={accessoryList(physical.accessories)}
            onTagsChange={set('accessories')}
            accentColor="amber"
            placeholder="Joyas, tatuajes, defectos físicos o cualquier detalle que lo haga único visualmente..."
          />
        </SheetCard>
        <LabelledCard icon={Sparkles} iconColor="text-amber-400" title="Impresión Inicial">
          <input
            value={physical.impression ?? ''}
            onChange={(event) => set('impression')(event.target.value)}
            placeholder="¿Qué es lo primero que alguien nota al verlo por primera vez?"
            className={SHEET_INPUT}
          />
        </LabelledCard>
      </div>
    </div>
  );
}

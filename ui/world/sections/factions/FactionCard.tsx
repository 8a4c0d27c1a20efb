import { Crown, Handshake, Shield, Swords } from 'lucide-react';
import { EntryCard } from '../../pattern';
import { LocalImage } from '../../../shared/images/LocalImage';
import { cn } from '../../../shared/cn';
import type { Faction } from '../../../data/types';
import { cardMetadata, DEFAULT_PRIMARY, factionBadges, worldInfluence } from './factionMetadata';

interface FactionCardProps {
  faction: Faction;
  onEdit: (faction: Faction) => void;
  onDelete: (id: number) => void;
  parentName: string;
  index?: number;
}

const STATUS_TONES: Record<string, string> = {
  Oficial: 'bg-green-500/15 text-green-300 border-green-500/30',
  Proscrito: 'bg-red-500/15 text-red-300 border-red-500/30',
};

export function FactionCard({ faction, onEdit, onDelete, parentName, index = 0 }: FactionCardProps) {
  const metadata = cardMetadata(faction.metadata);
  const colors = (metadata.colors ?? {}) as { primary?: unknown };
  const primary = typeof colors.primary === 'string' ? colors.primary : DEFAULT_PRIMARY;
  const vitals = (metadata.vitals ?? {}) as { status?: unknown };
  const status = typeof vitals.status === 'string' ? vitals.status : 'Oficial';
  const influence = worldInfluence(metadata);
  const badges = factionBadges(metadata);
  const badge = (title: string, Icon: typeof Crown) => (
    <span
      title={title}
      aria-label={title}
      className="flex size-7 items-center justify-center rounded-full bg-white/5 text-slate-300"
    >
      <Icon size={13} />
    </span>
  );
  return (
    <EntryCard label={faction.name} index={index} onOpen={() => onEdit(faction)} onDelete={() => onDelete(faction.id)}>
      <div className="relative flex aspect-[16/10] items-center justify-center overflow-hidden bg-[#14161a]">
        {faction.image ? (
          <LocalImage src={faction.image} alt="" className="size-full object-cover" />
        ) : (
          <Shield size={48} className="text-slate-700" />
        )}
        <span
          className={cn(
            'absolute top-3 left-3 rounded-full border px-2.5 py-0.5 text-[10px] font-black tracking-wider uppercase backdrop-blur',
            STATUS_TONES[status] ?? 'bg-amber-500/15 text-amber-300 border-amber-500/30',
          )}
        >
          {status}
        </span>
        <span
          className="absolute top-3 right-3 size-3 rounded-full ring-2 ring-black/40"
          style={{ backgroundColor: primary }}
        />
      </div>
      <div className="flex flex-1 flex-col gap-2 p-5">
        <span className="text-[10px] font-black tracking-widest text-text-primary/40 uppercase">{faction.type}</span>
        <h3 className="truncate font-display text-lg font-bold text-white">{faction.name}</h3>
        {faction.motto && <p className="truncate text-xs text-slate-400 italic">"{faction.motto}"</p>}
        {parentName && <p className="truncate text-xs text-red-300/80">Bajo: {parentName}</p>}
        <p className="line-clamp-2 text-sm text-text-primary/60">
          {faction.description || 'Los archivos GeoQuillmere aún no han documentado esta entidad...'}
        </p>
        <div className="mt-auto flex flex-col gap-1.5 pt-3">
          <span className="flex justify-between text-[10px] font-black tracking-widest text-text-primary/40 uppercase">
            Influencia Mundial <span style={{ color: primary }}>{influence}%</span>
          </span>
          <span className="h-1.5 overflow-hidden rounded-full bg-white/5">
            <span className="block h-full rounded-full" style={{ width: `${influence}%`, backgroundColor: primary }} />
          </span>
        </div>
        <div className="flex gap-2 pt-2 pr-10">
          {badges.leader && badge('Tiene Líder', Crown)}
          {badges.allies && badge('Tiene Aliados', Handshake)}
          {badges.enemies && badge('Tiene Enemigos', Swords)}
        </div>
      </div>
    </EntryCard>
  );
}

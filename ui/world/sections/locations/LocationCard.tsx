import { Globe, MapPin, Wind } from 'lucide-react';
import type { Location } from '../../../data/types';
import { cn } from '../../../shared/cn';
import { readObject } from '../../../data/jsonColumns';
import { EntryCard } from '../../pattern/SectionParts';
import { SheetPicture } from '../../pattern/SheetPictureArea';
import type { EncyclopediaSectionProps, SectionCardProps } from '../../pattern/types';
import { computeLocationDensity, densityTone, globalDetail, radarValue, type DensityTone } from './density';

const TONES: Record<DensityTone, string> = {
  green: 'bg-emerald-500/20 text-emerald-300 border-emerald-500/30',
  amber: 'bg-amber-500/20 text-amber-300 border-amber-500/30',
  red: 'bg-red-500/20 text-red-300 border-red-500/30',
};

const CHIP =
  'flex items-center gap-1 rounded-full border px-2.5 py-1 text-[9px] font-black tracking-widest uppercase backdrop-blur';

interface CardGeography {
  climate?: unknown;
  resources_radar?: { population?: unknown };
}

export function LocationCard({ record, onEdit, onDelete, rows, props, index }: SectionCardProps<Location>) {
  const geography = readObject<{ geography?: CardGeography }>(record.metadata).geography ?? {};
  const density = computeLocationDensity(record);
  const parent = record.parent_id == null ? undefined : rows.find((row) => row.id === record.parent_id);
  const saga = props.allNovels.find((novel) => novel.id === record.novel_id)?.saga;
  const population = radarValue(geography.resources_radar?.population);
  const climate = typeof geography.climate === 'string' && geography.climate !== '' ? geography.climate : null;
  return (
    <EntryCard label={record.name} index={index} onOpen={() => onEdit(record)} onDelete={() => onDelete(record.id)}>
      <div className="relative">
        <SheetPicture image={record.image} icon={MapPin} className="aspect-video w-full" />
        <div className="absolute inset-x-3 top-3 flex flex-wrap items-start gap-1.5">
          {parent && (
            <span className={cn(CHIP, 'border-white/10 bg-black/50 text-slate-200')}>
              <Globe size={10} /> {parent.name}
            </span>
          )}
          <span
            data-testid="density-chip"
            data-tone={densityTone(density)}
            className={cn(CHIP, TONES[densityTone(density)])}
          >
            Detalle: {density}%
          </span>
          <span className={cn(CHIP, 'border-blue-500/30 bg-blue-500/20 text-blue-200')}>
            <MapPin size={10} /> {record.type || 'Región'}
          </span>
        </div>
      </div>
      <div className="flex flex-1 flex-col gap-3 p-5 pb-12">
        <h3 className="truncate font-display text-xl font-bold text-white">{record.name}</h3>
        <p className="flex items-center gap-1.5 text-xs text-blue-300/80">
          <Wind size={12} /> {climate ?? 'Clima Desconocido'}
        </p>
        <p className="line-clamp-2 text-sm text-text-primary/50">
          {record.description || 'Nadie ha cartografiado este sector todavía...'}
        </p>
        <div className="mt-auto flex flex-col gap-1.5">
          <div className="flex justify-between text-[10px] font-bold tracking-widest text-text-primary/40 uppercase">
            <span>Densidad de Población</span>
            <span>{population}%</span>
          </div>
          <div className="h-1 overflow-hidden rounded-full bg-white/5">
            <div className="h-full rounded-full bg-blue-500" style={{ width: `${Math.min(100, population)}%` }} />
          </div>
        </div>
        {saga && <p className="text-[10px] font-bold tracking-widest text-text-primary/40 uppercase">Saga: {saga}</p>}
      </div>
    </EntryCard>
  );
}

/** "Mapeados" and "Detalle Global" over the whole list. */
export function LocationStats({ rows }: { rows: readonly Location[]; props: EncyclopediaSectionProps }) {
  const detail = globalDetail(rows);
  return (
    <div className="flex gap-3">
      <div className="glass flex flex-col justify-center rounded-2xl px-5 py-2">
        <span className="text-[10px] font-black tracking-widest text-text-primary/40 uppercase">Mapeados</span>
        <span data-testid="mapped-count" className="text-xl font-bold text-white">
          {rows.length}
        </span>
      </div>
      <div className="glass flex min-w-40 flex-col justify-center gap-1 rounded-2xl px-5 py-2">
        <span className="text-[10px] font-black tracking-widest text-text-primary/40 uppercase">Detalle Global</span>
        <span data-testid="global-detail" className="text-xl font-bold text-white">
          {detail}%
        </span>
        <div className="h-1 overflow-hidden rounded-full bg-white/5">
          <div className="h-full rounded-full bg-blue-500" style={{ width: `${detail}%` }} />
        </div>
      </div>
    </div>
  );
}

import { Droplets, Globe, Leaf, Mountain, Palette, Sparkles, Wind, Volume2 } from 'lucide-react';
import { SHEET_INPUT, SheetBadge, SheetCard, CommaTagField, LabeledField, TextAreaField } from '../../../../sheets';
import { cn } from '../../../../shared/cn';
import { sectionScope } from '../../../pattern/useEncyclopediaSection';
import { worldDensity } from '../density';
import { COMMA_FIELDS } from '../fieldTexts';
import { patchGroup, type LocationContext } from '../locationContext';
import { COSMIC_TYPES, type LocationGeography } from '../locationModel';
import { useWorldMapWrite } from '../map/useWorldMapWrite';
import { mapCoordinates, scopeNovels } from '../map/worldMap';
import { WorldMapView } from '../map/WorldMapView';
import { DensityMeter, RadarCards, RadarPresets } from './ResourceRadar';

const DEFAULT_COLOR_HEX = '#1f232b';

const SENSES = [
  { key: 'scent', label: ' Olfato / Clima', icon: Droplets, placeholder: 'Ej: Ozono y metal...' },
  { key: 'sound', label: ' Paisaje Sonoro', icon: Volume2, placeholder: 'Ej: Murmullo constante...' },
] as const;

function SensoryCard({ context }: { context: LocationContext }) {
  const sensory = context.metadata.geography.sensory ?? {};
  const set = (patch: Partial<NonNullable<LocationGeography['sensory']>>) =>
    patchGroup(context, 'geography', { sensory: { ...sensory, ...patch } });
  const hex = sensory.color_hex ?? DEFAULT_COLOR_HEX;
  return (
    <SheetCard icon={Wind} title="Atmósfera Sensorial (Anclajes)" iconColor="text-slate-400">
      <div className="grid grid-cols-1 gap-5 lg:grid-cols-2">
        {SENSES.map(({ key, label, icon, placeholder }) => (
          <LabeledField key={key} label={label} icon={icon}>
            <input
              value={sensory[key] ?? ''}
              placeholder={placeholder}
              onChange={(event) => set({ [key]: event.target.value })}
              className={SHEET_INPUT}
            />
          </LabeledField>
        ))}
        <div className="flex flex-col gap-3 lg:col-span-2">
          <LabeledField label=" Color Key & Tonos Visuales Dominantes" icon={Palette}>
            <span className="text-[11px] text-slate-500">Elige un color dominante para la atmósfera</span>
          </LabeledField>
          <div className="flex items-start gap-4">
            <label
              className="relative size-14 shrink-0 cursor-pointer overflow-hidden rounded-2xl border border-white/10"
              style={{ backgroundColor: hex }}
            >
              <input
                type="color"
                aria-label="Color dominante"
                value={hex}
                onChange={(event) => set({ color_hex: event.target.value })}
                className="absolute inset-0 cursor-pointer opacity-0"
              />
            </label>
            <textarea
              aria-label="Tonos visuales dominantes"
              value={sensory.colors ?? ''}
              rows={2}
              placeholder="Describe los matices, luces y sombras que definen visualmente este lugar..."
              onChange={(event) => set({ colors: event.target.value })}
              className={cn(SHEET_INPUT, 'resize-y')}
            />
          </div>
        </div>
      </div>
    </SheetCard>
  );
}

function NatureCards({ context }: { context: LocationContext }) {
  const { geography } = context.metadata;
  const ecosystem = geography.ecosystem ?? {};
  const setGeography = (patch: Partial<LocationGeography>) => patchGroup(context, 'geography', patch);
  const field = (key: 'climate' | 'terrain' | 'atmosphere' | 'gravity') => (
    <CommaTagField {...COMMA_FIELDS[key]} value={geography[key]} onChange={(text) => setGeography({ [key]: text })} />
  );
  return (
    <div className="grid grid-cols-1 gap-6 xl:grid-cols-2">
      <SheetCard icon={Leaf} title="Naturaleza & Ecosistema" iconColor="text-slate-400">
        <div className="flex flex-col gap-5">
          {(['flora', 'fauna'] as const).map((key) => (
            <CommaTagField
              key={key}
              {...COMMA_FIELDS[key]}
              value={ecosystem[key]}
              onChange={(text) => setGeography({ ecosystem: { ...ecosystem, [key]: text } })}
            />
          ))}
        </div>
      </SheetCard>
      <SheetCard icon={Mountain} title="Bioma & Fenómenos" iconColor="text-slate-400">
        <div className="grid grid-cols-1 gap-5 lg:grid-cols-2">
          {field('climate')}
          {field('terrain')}
          {field('atmosphere')}
          {field('gravity')}
        </div>
      </SheetCard>
    </div>
  );
}

export function GeographyTab({ context }: { context: LocationContext }) {
  const { record, metadata, props, color } = context;
  const { geography } = metadata;
  const writeWorldMap = useWorldMapWrite(props.onNovelUpdated);
  const setGeography = (patch: Partial<LocationGeography>) => patchGroup(context, 'geography', patch);
  return (
    <div className="flex flex-col gap-6">
      <RadarPresets color={color} onChange={(resources_radar) => setGeography({ resources_radar })} />
      <DensityMeter value={worldDensity(record, metadata)} color={color} />
      <RadarCards
        radar={geography.resources_radar}
        color={color}
        onChange={(resources_radar) => setGeography({ resources_radar })}
      />
      <SensoryCard context={context} />
      <NatureCards context={context} />
      {COSMIC_TYPES.includes(record.type ?? '') && (
        <SheetCard icon={Sparkles} title="Leyes de la Realidad" iconColor="text-slate-400">
          <p className="mb-4 text-xs text-slate-500">
            Condiciones físicas o místicas globales que definen esta ubicación.
          </p>
          <TextAreaField
            value={metadata.society.reality_laws}
            onChange={(reality_laws) => patchGroup(context, 'society', { reality_laws })}
            placeholder="Ej: La magia no funciona aquí, Gravedad inversa en los polos..."
            rows={4}
          />
        </SheetCard>
      )}
      <div className="flex flex-col gap-4">
        <span className="self-start">
          <SheetBadge label="Cartografía Activa" color="blue" icon={Globe} />
        </span>
        <WorldMapView
          novelId={record.novel_id}
          coordinates={mapCoordinates(geography)}
          onSaveCoordinates={(map_x, map_y) => setGeography({ map_x, map_y })}
          worldNovels={scopeNovels(props.allNovels, sectionScope(props))}
          onUpdateWorldMap={writeWorldMap}
          onDataUpdate={props.onDataUpdate}
        />
      </div>
    </div>
  );
}

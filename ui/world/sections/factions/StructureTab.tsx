import { Activity, Briefcase, Compass, Globe, Layers, MapPin, Network, Sword, Users, X } from 'lucide-react';
import { useState } from 'react';
import { QuickPromptDialog } from '../../pattern';
import { SheetCard, ToggleTile } from '../../../sheets';
import { cn } from '../../../shared/cn';
import { patchGroup, type FactionContext } from './factionContext';
import { rankPyramid, type FactionPower } from './factionMetadata';
import { PowerSlider } from './PowerSlider';
import { RangeInput } from '../../../shared/RangeInput';
import { toggled } from '../../../shared/lists';

const POWERS: readonly { key: keyof FactionPower & string; label: string; icon: typeof Sword }[] = [
  { key: 'military', label: 'Poder Militar', icon: Sword },
  { key: 'political', label: 'Influencia Política', icon: Globe },
  { key: 'economic', label: 'Sujeción Económica', icon: Briefcase },
  { key: 'social', label: 'Influencia Social', icon: Users },
];

const addButton = 'rounded-lg px-2 py-1 text-[10px] font-black tracking-widest uppercase hover:bg-white/5';

type Prompt = 'rank' | 'unit' | null;

export function StructureTab({ context }: { context: FactionContext }) {
  const { metadata, color, props } = context;
  const { structure, power } = metadata;
  const [prompt, setPrompt] = useState<Prompt>(null);
  const locations = props.allLocations ?? [];
  const toggleTerritory = (id: number) =>
    patchGroup(context, 'structure', { territories: toggled(structure.territories, id) });
  return (
    <div className="grid grid-cols-1 gap-6 xl:grid-cols-2">
      <SheetCard icon={Activity} title=" Analítica de Poder" iconColor="text-red-400">
        <div className="flex flex-col gap-5">
          {POWERS.map(({ key, label, icon }) => (
            <PowerSlider
              key={key}
              label={label}
              icon={icon}
              color={color}
              value={typeof power[key] === 'number' ? power[key] : 5}
              onChange={(value) => patchGroup(context, 'power', { [key]: value })}
            />
          ))}
          <div className="mt-4 flex flex-col gap-2 border-t border-white/5 pt-5">
            <span className="flex items-center gap-2 text-[10px] font-black tracking-[0.2em] text-slate-400 uppercase">
              <Compass size={14} /> Brújula de Reputación
            </span>
            <RangeInput
              label="Brújula de Reputación"
              min={-10}
              max={10}
              value={metadata.perception.alignment}
              onChange={(alignment) => patchGroup(context, 'perception', { alignment })}
              className="accent-slate-300"
            />
            <span className="flex justify-between text-[10px] font-bold text-slate-500">
              <span className="text-red-400">Tiranía</span>
              <span>Neutral</span>
              <span className="text-emerald-400">Heroísmo</span>
            </span>
          </div>
        </div>
      </SheetCard>
      <SheetCard
        icon={Network}
        title=" Cadena de Mando"
        iconColor="text-red-400"
        headerAction={
          <button type="button" className={addButton} style={{ color }} onClick={() => setPrompt('rank')}>
            [+] Añadir Base
          </button>
        }
      >
        {structure.ranks.length === 0 ? (
          <p className="text-sm text-slate-600">Define la estructura jerárquica...</p>
        ) : (
          <ol className="flex flex-col items-center gap-2" aria-label="Cadena de Mando">
            {rankPyramid(structure.ranks).map(({ rank, index, width, top }) => (
              <li
                key={`${index}-${rank}`}
                data-testid="rank-bar"
                style={{
                  width: `${width}px`,
                  clipPath: 'polygon(6% 0, 94% 0, 100% 50%, 94% 100%, 6% 100%, 0 50%)',
                  ...(top ? { backgroundColor: `${color}30`, color } : {}),
                }}
                className={cn(
                  'group relative flex max-w-full items-center justify-center px-8 py-2.5 text-xs font-black tracking-wider uppercase',
                  top ? '' : 'bg-white/5 text-slate-300',
                )}
              >
                {rank}
                {!top && (
                  <button
                    type="button"
                    aria-label={`Quitar ${rank}`}
                    onClick={() =>
                      patchGroup(context, 'structure', { ranks: structure.ranks.filter((_, at) => at !== index) })
                    }
                    className="absolute right-5 opacity-0 group-hover:opacity-100 hover:text-red-400 focus-visible:opacity-100"
                  >
                    <X size={12} />
                  </button>
                )}
              </li>
            ))}
          </ol>
        )}
      </SheetCard>
      <SheetCard icon={MapPin} title=" Presencia Territorial" iconColor="text-red-400">
        <p className="mb-4 text-sm text-slate-500">
          Selecciona las regiones o ubicaciones bajo control o influencia directa de esta facción.
        </p>
        {locations.length === 0 ? (
          <p className="text-sm text-slate-600">No hay ubicaciones registradas en el mundo.</p>
        ) : (
          <div className="grid grid-cols-1 gap-2 sm:grid-cols-2">
            {locations.map((location) => (
              <ToggleTile
                key={location.id}
                name={location.name}
                type={location.type}
                on={structure.territories.includes(location.id)}
                onToggle={() => toggleTerritory(location.id)}
                className="gap-2 rounded-xl border p-3"
                chosenClassName="border-white/30 bg-white/5"
                checkSize={14}
                checkStyle={{ color }}
              />
            ))}
          </div>
        )}
      </SheetCard>
      <SheetCard
        icon={Layers}
        title=" Unidades & Divisiones"
        iconColor="text-red-400"
        headerAction={
          <button type="button" className={addButton} style={{ color }} onClick={() => setPrompt('unit')}>
            [+] Añadir Unidad
          </button>
        }
      >
        <div className="flex flex-wrap gap-2">
          {structure.units.map((unit, at) => (
            <span
              key={`${at}-${unit}`}
              className="flex items-center gap-2 rounded-full border border-[#2b303b] px-3 py-1 text-xs font-bold text-slate-300"
            >
              {unit}
              <button
                type="button"
                aria-label={`Quitar ${unit}`}
                onClick={() => patchGroup(context, 'structure', { units: structure.units.filter((_, i) => i !== at) })}
                className="text-slate-500 hover:text-red-400"
              >
                <X size={12} />
              </button>
            </span>
          ))}
        </div>
      </SheetCard>
      <QuickPromptDialog
        isOpen={prompt === 'rank'}
        onClose={() => setPrompt(null)}
        title="Nuevo Rango"
        description="Ingresa el nombre del nuevo rango jerárquico (se añadirá a la base)."
        placeholder="Ej: Iniciado..."
        icon={Network}
        color={color}
        onConfirm={(text) => text && patchGroup(context, 'structure', { ranks: [text, ...structure.ranks] })}
      />
      <QuickPromptDialog
        isOpen={prompt === 'unit'}
        onClose={() => setPrompt(null)}
        title="Nueva Unidad"
        description="Define un tipo de unidad para esta organización."
        placeholder="Ej: Escuadrón, Pelotón, Flota..."
        icon={Layers}
        color={color}
        onConfirm={(text) => text && patchGroup(context, 'structure', { units: [...structure.units, text] })}
      />
    </div>
  );
}

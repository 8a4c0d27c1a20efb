import { Cpu, Globe, ShieldCheck, Trees, Users, Zap, type LucideIcon } from 'lucide-react';
import { m } from 'motion/react';
import { SHEET_LABEL } from '../../../../sheets';
import { radarBand, radarValue, RESOURCE_AXES, RESOURCE_PRESETS, type ResourceAxis } from '../density';
import type { ResourceAxisId, ResourceRadar } from '../locationModel';
import { RangeInput } from '../../../../shared/RangeInput';

const AXIS_ICONS: Record<ResourceAxisId, LucideIcon> = {
  natural: Trees,
  safety: ShieldCheck,
  tech: Cpu,
  population: Users,
};

interface RadarProps {
  radar: ResourceRadar;
  onChange: (radar: ResourceRadar) => void;
  color: string;
}

/** The presets, each replacing the whole radar. */
export function RadarPresets({ onChange, color }: Omit<RadarProps, 'radar'>) {
  return (
    <div className="flex flex-wrap gap-2">
      {RESOURCE_PRESETS.map((preset) => (
        <button
          key={preset.label}
          type="button"
          onClick={() => onChange({ ...preset.radar })}
          className="flex items-center gap-1.5 rounded-xl border border-[#2b303b] bg-[#14161a] px-3 py-2 text-xs font-bold text-slate-300 transition-colors hover:text-white"
          style={{ borderColor: `${color}40` }}
        >
          <Zap size={12} style={{ color }} />
          {preset.label}
        </button>
      ))}
    </div>
  );
}

/** "Densidad de Mundo": a bar filled to the value, the globe pulsing above 80. */
export function DensityMeter({ value, color }: { value: number; color: string }) {
  const high = value > 80;
  return (
    <section
      aria-label="Densidad de Mundo"
      className="flex items-center gap-5 rounded-[32px] border border-[#2b303b] bg-[#14161a] p-6"
    >
      <m.span
        animate={high ? { scale: [1, 1.15, 1] } : { scale: 1 }}
        transition={high ? { duration: 1.6, repeat: Infinity } : undefined}
        className="flex size-12 shrink-0 items-center justify-center rounded-2xl"
        style={{ color, backgroundColor: `${color}20` }}
      >
        <Globe size={24} />
      </m.span>
      <div className="flex min-w-0 flex-1 flex-col gap-2">
        <div className="flex items-center justify-between">
          <span className={SHEET_LABEL}>Densidad de Mundo</span>
          <span data-testid="world-density" className="text-lg font-black text-white">
            {value}%
          </span>
        </div>
        <div className="h-2 overflow-hidden rounded-full bg-white/5">
          <m.div
            className="h-full rounded-full"
            style={{ backgroundColor: color }}
            initial={false}
            animate={{ width: `${value}%` }}
          />
        </div>
      </div>
    </section>
  );
}

function RadarCard({
  axis,
  value,
  onChange,
  color,
}: { axis: ResourceAxis; value: number } & Omit<RadarProps, 'radar' | 'onChange'> & {
    onChange: (value: number) => void;
  }) {
  const Icon = AXIS_ICONS[axis.id];
  const high = value > 80;
  return (
    <section
      aria-label={axis.label}
      className="relative flex flex-col gap-3 overflow-hidden rounded-[28px] border border-[#2b303b] bg-[#14161a] p-5"
    >
      {high && (
        <m.span
          aria-hidden
          className="pointer-events-none absolute inset-0"
          style={{ backgroundColor: color }}
          initial={{ opacity: 0.05 }}
          animate={{ opacity: [0.05, 0.1, 0.05] }}
          transition={{ duration: 3, repeat: Infinity }}
        />
      )}
      <div className="relative flex items-center justify-between">
        <m.span
          className="text-blue-400"
          animate={high ? { scale: 1 + value / 200, rotate: [-5, 5, 0] } : { scale: 1 + value / 200, rotate: 0 }}
          transition={high ? { rotate: { duration: 0.6, repeat: Infinity, repeatDelay: 1.4 } } : undefined}
        >
          <Icon size={20} />
        </m.span>
        <span className="text-xl font-black text-white">{value}%</span>
      </div>
      <div className="relative">
        <p className={SHEET_LABEL}>{axis.label}</p>
        <p className="mt-1 text-xs text-slate-400">{axis.descriptions[radarBand(value)]}</p>
      </div>
      <div className="relative h-1.5 overflow-hidden rounded-full bg-white/5">
        <div
          className="h-full rounded-full"
          style={{ width: `${value}%`, backgroundColor: color, boxShadow: `0 0 10px ${color}` }}
        />
      </div>
      <RangeInput
        min={0}
        max={100}
        value={value}
        label={axis.label}
        onChange={onChange}
        className="relative w-full"
        style={{ accentColor: color }}
      />
    </section>
  );
}

/** The four axes of the resource radar. */
export function RadarCards({ radar, onChange, color }: RadarProps) {
  return (
    <div className="grid grid-cols-1 gap-4 sm:grid-cols-2 2xl:grid-cols-4">
      {RESOURCE_AXES.map((axis) => (
        <RadarCard
          key={axis.id}
          axis={axis}
          value={radarValue(radar[axis.id])}
          color={color}
          onChange={(value) => onChange({ ...radar, [axis.id]: value })}
        />
      ))}
    </div>
  );
}

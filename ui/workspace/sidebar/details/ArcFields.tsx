import { cn } from '../../../shared/cn';
import { fieldClass } from '../parts';
import { RangeInput } from '../../../shared/RangeInput';

export const ARC_COLORS = ['#ec4899', '#3b82f6', '#10b981', '#f59e0b', '#8b5cf6', '#ef4444', '#06b6d4'] as const;

interface ArcFieldsProps {
  color: string | null;
  arcName: string;
  tension: number | null;
  onColor: (color: string) => void;
  onArcName: (name: string) => void;
  onTension: (level: number) => void;
}

const labelClass = 'text-[11px] font-semibold text-text-primary/60';

/** The arc colour, the arc name and the tension level of a chapter. */
export function ArcFields(props: ArcFieldsProps) {
  const tension = props.tension ?? 1;
  return (
    <div className="flex flex-col gap-3">
      <div className="flex flex-col gap-2">
        <span className={labelClass}>Color del Arco</span>
        <div className="flex flex-wrap gap-2" role="radiogroup" aria-label="Color del Arco">
          {ARC_COLORS.map((color) => {
            const chosen = props.color === color;
            return (
              <button
                key={color}
                type="button"
                role="radio"
                aria-checked={chosen}
                aria-label={color}
                title={color}
                onClick={() => props.onColor(color)}
                style={{ backgroundColor: color }}
                className={cn(
                  'size-6 rounded-full border-2 transition-all',
                  chosen ? 'scale-110 border-white' : 'border-transparent opacity-40 hover:opacity-80',
                )}
              />
            );
          })}
        </div>
      </div>
      <label className="flex flex-col gap-2">
        <span className={labelClass}>Nombre del Arco</span>
        <input
          value={props.arcName}
          placeholder="Ej: Trama Principal, El Viaje..."
          onChange={(event) => props.onArcName(event.target.value)}
          className={fieldClass}
        />
      </label>
      <label className="flex flex-col gap-2">
        <span className="flex items-center justify-between">
          <span className={labelClass}>Nivel de Tensión</span>
          <span className="text-xs font-bold text-brand">{tension}/10</span>
        </span>
        <RangeInput
          min={1}
          max={10}
          value={tension}
          label="Nivel de Tensión"
          onChange={props.onTension}
          className="accent-brand"
        />
        <span className="text-[11px] leading-relaxed text-text-primary/40">
          Define qué tan intensa es esta escena para visualizar el ritmo de tu historia.
        </span>
      </label>
    </div>
  );
}

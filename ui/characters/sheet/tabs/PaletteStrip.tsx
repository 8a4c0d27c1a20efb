import { Check, Pencil, Plus, Trash2 } from 'lucide-react';
import { memo, useState } from 'react';
import type { CharacterVisuals } from '../../record/metadata';

interface PaletteStripProps {
  visuals: CharacterVisuals;
  onChange: (visuals: CharacterVisuals) => void;
}

const PICKER =
  'absolute bottom-full left-1/2 z-30 mb-3 flex -translate-x-1/2 flex-col gap-2 rounded-2xl border border-[#2b303b] bg-[#1f232b] p-3 shadow-2xl';

/** "Identidad Visual": the portrait's swatches; a click makes a colour the key, the pencil edits it, + adds a tone. */
export const PaletteStrip = memo(function PaletteStrip({ visuals, onChange }: PaletteStripProps) {
  const [editing, setEditing] = useState<number | null>(null);
  const [adding, setAdding] = useState(false);
  const [pending, setPending] = useState('#3b82f6');
  const colors = visuals.colors ?? [];

  const setColor = (index: number, color: string) =>
    onChange({ ...visuals, colors: colors.map((c, i) => (i === index ? color : c)) });

  return (
    <div
      className="flex flex-col gap-2"
      onClick={(event) => event.stopPropagation()}
      onKeyDown={(event) => event.stopPropagation()}
    >
      <span className="text-[9px] font-black tracking-[0.2em] text-slate-400 uppercase">Identidad Visual</span>
      <div className="flex flex-wrap items-center gap-2">
        {colors.map((color, index) => (
          <div key={index} className="group/swatch relative">
            <button
              type="button"
              aria-label={`Color ${color}`}
              title={color}
              onClick={() => onChange({ ...visuals, color_key: color })}
              className={`size-7 rounded-full border-2 shadow-lg transition-transform hover:scale-110 ${visuals.color_key === color ? 'border-white' : 'border-white/20'}`}
              style={{ backgroundColor: color }}
            />
            <button
              type="button"
              aria-label={`Editar color ${index + 1}`}
              onClick={() => {
                setAdding(false);
                setEditing(editing === index ? null : index);
              }}
              className="absolute -top-2 -right-2 hidden rounded-full bg-[#1f232b] p-1 text-slate-300 group-hover/swatch:block focus:block"
            >
              <Pencil size={9} />
            </button>
            {editing === index && (
              <div className={PICKER} data-testid="swatch-picker">
                <input
                  type="color"
                  aria-label="Tono"
                  value={color}
                  onChange={(event) => setColor(index, event.target.value)}
                  className="h-20 w-28 cursor-pointer bg-transparent"
                />
                <div className="flex gap-2">
                  <button
                    type="button"
                    onClick={() => setEditing(null)}
                    className="flex flex-1 items-center justify-center gap-1 rounded-lg bg-blue-600 px-2 py-1 text-[10px] font-bold text-white"
                  >
                    <Check size={10} /> Listo
                  </button>
                  <button
                    type="button"
                    aria-label="Eliminar tono"
                    onClick={() => {
                      onChange({ ...visuals, colors: colors.filter((_, i) => i !== index) });
                      setEditing(null);
                    }}
                    className="rounded-lg bg-red-500/20 px-2 py-1 text-red-400 hover:bg-red-500 hover:text-white"
                  >
                    <Trash2 size={12} />
                  </button>
                </div>
              </div>
            )}
          </div>
        ))}
        <div className="relative">
          <button
            type="button"
            aria-label="Añadir tono"
            onClick={() => {
              setEditing(null);
              setPending('#3b82f6');
              setAdding(!adding);
            }}
            className="flex size-7 items-center justify-center rounded-full border border-dashed border-white/30 text-white/60 hover:border-white hover:text-white"
          >
            <Plus size={12} />
          </button>
          {adding && (
            <div className={PICKER}>
              <input
                type="color"
                aria-label="Nuevo tono"
                value={pending}
                onChange={(event) => setPending(event.target.value)}
                className="h-20 w-28 cursor-pointer bg-transparent"
              />
              <button
                type="button"
                onClick={() => {
                  onChange({ ...visuals, colors: [...colors, pending] });
                  setAdding(false);
                }}
                className="rounded-lg bg-blue-600 px-2 py-1 text-[10px] font-bold whitespace-nowrap text-white"
              >
                Añadir Tono
              </button>
            </div>
          )}
        </div>
      </div>
    </div>
  );
});

import { Gem, Plus } from 'lucide-react';
import { cn } from '../../../shared/cn';
import { SHEET_INPUT, SHEET_LABEL, SheetCard, RemoveButton, updateKey } from '../../../sheets';
import type { ItemContext } from './itemContext';
import { newRune, type Rune } from './itemMetadata';
import { RUNE_SYMBOLS, runeIcon } from './runeSymbols';
import { patchById } from '../../../shared/lists';

export function RunesTab({ context }: { context: ItemContext }) {
  const { runes } = context.metadata;
  const setRunes = updateKey(context, 'runes');
  const edit = (id: number, patch: Partial<Rune>) => setRunes((list) => patchById(list, id, patch));
  return (
    <SheetCard icon={Gem} title=" Grabados & Runas de Poder" iconColor="text-amber-400">
      <p className="mb-6 text-sm text-slate-500">
        Incrusta runas mágicas para imbuir el objeto con propiedades latentes.
      </p>
      <div className="mb-8 flex flex-wrap items-center gap-4">
        {runes.map((rune) => {
          const Icon = runeIcon(rune.symbol);
          return (
            <span
              key={rune.id}
              title={rune.name}
              data-testid="rune-badge"
              className="flex size-14 items-center justify-center rounded-full border-2 bg-[#0f1114]"
              style={{ borderColor: rune.color, boxShadow: `0 0 20px -5px ${rune.color}40`, color: rune.color }}
            >
              <Icon size={22} />
            </span>
          );
        })}
        <button
          type="button"
          aria-label="Añadir runa"
          onClick={() => setRunes((list) => [...list, newRune()])}
          className="flex size-14 items-center justify-center rounded-full border-2 border-dashed border-[#2b303b] text-slate-500 hover:border-amber-500/60 hover:text-amber-400"
        >
          <Plus size={20} />
        </button>
      </div>
      <div className="flex flex-col gap-3">
        {runes.map((rune) => (
          <div key={rune.id} className="flex flex-wrap items-end gap-3 rounded-2xl border border-[#2b303b] p-4">
            <select
              aria-label="Símbolo"
              value={rune.symbol}
              onChange={(event) => edit(rune.id, { symbol: event.target.value })}
              className={cn(SHEET_INPUT, 'w-44')}
            >
              {!RUNE_SYMBOLS.some((entry) => entry.symbol === rune.symbol) && (
                <option value={rune.symbol}>{rune.symbol}</option>
              )}
              {RUNE_SYMBOLS.map(({ symbol, label }) => (
                <option key={symbol} value={symbol}>
                  {label}
                </option>
              ))}
            </select>
            <label className="flex flex-col items-center gap-1">
              <span className={SHEET_LABEL}>Hex</span>
              <input
                type="color"
                aria-label="Color de la runa"
                value={rune.color}
                onChange={(event) => edit(rune.id, { color: event.target.value })}
                className="h-9 w-12 cursor-pointer rounded-lg border border-[#2b303b] bg-transparent"
              />
            </label>
            <input
              aria-label="Nombre de la Runa"
              value={rune.name}
              placeholder="Nombre de la Runa"
              onChange={(event) => edit(rune.id, { name: event.target.value })}
              className={cn(SHEET_INPUT, 'w-auto min-w-[10rem] flex-1')}
            />
            <input
              aria-label="Efecto de la runa"
              value={rune.effect}
              placeholder="Efecto pasivo o activo..."
              onChange={(event) => edit(rune.id, { effect: event.target.value })}
              className={cn(SHEET_INPUT, 'w-auto min-w-[12rem] flex-[2]')}
            />
            <RemoveButton
              label="Eliminar runa"
              onClick={() => setRunes((list) => list.filter((entry) => entry.id !== rune.id))}
            />
          </div>
        ))}
      </div>
    </SheetCard>
  );
}

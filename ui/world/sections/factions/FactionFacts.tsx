import { Palette } from 'lucide-react';
import { FACTION_TYPES } from './factionMetadata';
import { patchGroup, type FactionContext } from './factionContext';

/** The line under the faction's name: its type, its motto, and the two colours that theme the sheet. */
export function FactionFacts({ context }: { context: FactionContext }) {
  const { record, metadata, color } = context;
  const type = record.type ?? '';
  const types: readonly string[] =
    type && !FACTION_TYPES.includes(type as never) ? [type, ...FACTION_TYPES] : FACTION_TYPES;
  return (
    <>
      <select
        aria-label="Tipo de organización"
        value={type}
        onChange={(event) => context.setRecord({ type: event.target.value })}
        style={{ color }}
        className="rounded-lg bg-transparent py-1 text-xs font-black tracking-wider uppercase outline-none"
      >
        {!type && <option value="" />}
        {types.map((choice) => (
          <option key={choice} value={choice} className="bg-[#14161a] text-slate-200">
            {choice}
          </option>
        ))}
      </select>
      <span className="size-1 rounded-full bg-slate-600" />
      <input
        aria-label="Lema"
        value={metadata.lore.motto}
        placeholder={'"Lema o frase célebre..."'}
        onChange={(event) => patchGroup(context, 'lore', { motto: event.target.value })}
        className="min-w-[12rem] flex-1 bg-transparent text-xs text-slate-300 italic outline-none placeholder:text-slate-600"
      />
      <span className="flex items-center gap-2">
        <Palette size={14} className="text-slate-500" />
        <input
          type="color"
          aria-label="Color primario"
          value={metadata.colors.primary}
          onChange={(event) => patchGroup(context, 'colors', { primary: event.target.value })}
          className="size-6 cursor-pointer rounded border-0 bg-transparent"
        />
        <input
          type="color"
          aria-label="Color secundario"
          value={metadata.colors.secondary}
          onChange={(event) => patchGroup(context, 'colors', { secondary: event.target.value })}
          className="size-6 cursor-pointer rounded border-0 bg-transparent"
        />
      </span>
    </>
  );
}

import { Brain, Plus, Trash2 } from 'lucide-react';
import { memo, useCallback } from 'react';
import { SheetCard } from '../../../sheets';
import type { CharacterMetadata, CharacterTrait } from '../../record/metadata';
import { RadarChart } from '../RadarChart';
import type { DraftActions } from '../useCharacterDraft';
import { TagChips } from './TagChips';
import { RangeInput } from '../../../shared/RangeInput';
import { patchById } from '../../../shared/lists';

export const SHEET_ACCENT = '#3b82f6';

const VALUES = [-3, -2, -1, 0, 1, 2, 3];

interface TraitRowProps {
  trait: CharacterTrait;
  onEdit: (id: string, patch: Partial<CharacterTrait>) => void;
  onRemove: (id: string) => void;
}

const TraitRow = memo(function TraitRow({ trait, onEdit, onRemove }: TraitRowProps) {
  return (
    <div data-testid="trait" className="group relative rounded-2xl border border-[#2b303b] bg-[#1f232b] p-4">
      <div className="mb-3 flex items-center justify-between gap-3">
        <input
          aria-label="Polo izquierdo"
          value={trait.name ?? ''}
          onChange={(event) => onEdit(trait.id, { name: event.target.value })}
          className="w-1/2 bg-transparent text-xs font-bold text-slate-300 outline-none"
        />
        <input
          aria-label="Polo derecho"
          value={trait.secondaryName ?? ''}
          onChange={(event) => onEdit(trait.id, { secondaryName: event.target.value })}
          className="w-1/2 bg-transparent text-right text-xs font-bold text-slate-300 outline-none"
        />
      </div>
      <RangeInput
        label={`Valor de ${trait.name}`}
        min={-3}
        max={3}
        value={trait.value ?? 0}
        onChange={(value) => onEdit(trait.id, { value })}
        style={{ accentColor: SHEET_ACCENT }}
        className="w-full"
      />
      <div className="mt-2 flex justify-between px-1">
        {VALUES.map((value) => (
          <span
            key={value}
            className={`size-1.5 rounded-full ${value === trait.value ? 'bg-blue-400 shadow-[0_0_6px_#3b82f6]' : 'bg-white/10'}`}
          />
        ))}
      </div>
      <button
        type="button"
        aria-label="Eliminar rasgo"
        onClick={() => onRemove(trait.id)}
        className="absolute -top-2 -right-2 rounded-full bg-[#14161a] p-1.5 text-slate-500 opacity-0 transition-opacity group-hover:opacity-100 hover:text-red-400 focus:opacity-100"
      >
        <Trash2 size={12} />
      </button>
    </div>
  );
});

interface TraitsCardProps {
  traits: CharacterMetadata['traits'];
  tags: CharacterMetadata['tags'];
  actions: DraftActions;
}

/** "Perfil Psicológico & Rasgos": the personality scales, their radar and the tags. */
export const TraitsCard = memo(function TraitsCard({ traits, tags, actions }: TraitsCardProps) {
  const { updateMetadata } = actions;
  const edit = useCallback(
    (id: string, patch: Partial<CharacterTrait>) =>
      updateMetadata((metadata) => ({
        ...metadata,
        traits: patchById(metadata.traits, id, patch),
      })),
    [updateMetadata],
  );
  const remove = useCallback(
    (id: string) =>
      updateMetadata((metadata) => ({ ...metadata, traits: metadata.traits.filter((trait) => trait.id !== id) })),
    [updateMetadata],
  );
  const add = () =>
    updateMetadata((metadata) => ({
      ...metadata,
      traits: [
        ...metadata.traits,
        { id: `t${Date.now()}`, name: 'Nuevo Rasgo', secondaryName: 'Opuesto', value: 0, type: 'scale' },
      ],
    }));

  return (
    <SheetCard
      icon={Brain}
      title="Perfil Psicológico & Rasgos"
      iconColor="text-purple-400"
      headerAction={
        <button
          type="button"
          onClick={add}
          className="flex items-center gap-1 rounded-lg bg-purple-500/10 px-3 py-1.5 text-[10px] font-bold text-purple-300 hover:bg-purple-500 hover:text-white"
        >
          <Plus size={12} /> Añadir Rasgo
        </button>
      }
    >
      <div className="mb-6 flex flex-col items-center rounded-3xl border border-[#2b303b] bg-[#0f1114] p-6">
        <span className="mb-2 self-start text-[10px] font-black tracking-[0.2em] text-slate-500 uppercase">
          Esquema Psicológico Proyectado
        </span>
        {traits.length >= 3 ? (
          <div className="aspect-square w-full max-w-72">
            <RadarChart
              data={traits.map((trait) => ({ label: trait.secondaryName || trait.name, value: trait.value }))}
              themeColor={SHEET_ACCENT}
            />
          </div>
        ) : (
          <p className="py-10 text-center text-xs text-slate-500 italic">
            Añade al menos 3 rasgos para visualizar el radar de personalidad.
          </p>
        )}
      </div>
      <div className="grid grid-cols-1 gap-4 lg:grid-cols-2">
        {traits.map((trait) => (
          <TraitRow key={trait.id} trait={trait} onEdit={edit} onRemove={remove} />
        ))}
      </div>
      <TagChips tags={tags} onChange={(next) => actions.setMetadata('tags', next)} />
    </SheetCard>
  );
});

import { Box, Cpu, Image, ScrollText, Wrench } from 'lucide-react';
import {
  SHEET_INPUT,
  SHEET_LABEL,
  SheetCard,
  GroupFields,
  type FieldBlock,
  updateKey,
  ToggleTile,
} from '../../../sheets';
import { patchGroup, type ItemContext } from './itemContext';
import { ITEM_FIELD_GRID, newVariation, type ItemMetadata, type ItemVariation } from './itemMetadata';
import { NamedEntryCard } from './NamedEntryCard';
import { RangeInput } from '../../../shared/RangeInput';
import { patchById, toggled } from '../../../shared/lists';

const VARIATION_TEXTS = {
  name: 'Nombre de la Variante',
  text: 'Diferencias de la variante',
  textPlaceholder: 'Diferencias técnicas, estéticas...',
  remove: 'Eliminar variante',
};

const addButton = 'rounded-lg px-2 py-1 text-xs font-bold text-amber-400 hover:bg-amber-500/10';

export function VariationsTab({ context }: { context: ItemContext }) {
  const { variations } = context.metadata;
  const setVariations = updateKey(context, 'variations');
  return (
    <SheetCard
      icon={Box}
      title=" Variaciones del Modelo"
      iconColor="text-amber-400"
      headerAction={
        <button type="button" className={addButton} onClick={() => setVariations((list) => [...list, newVariation()])}>
          + Añadir Variante
        </button>
      }
    >
      {variations.length === 0 ? (
        <p className="text-sm text-slate-600">Define variantes (Ej: Mark I, Mark II, Prototipo...)</p>
      ) : (
        <div className="grid grid-cols-1 gap-4 lg:grid-cols-2">
          {variations.map((variation) => {
            const edit = (patch: Partial<ItemVariation>) =>
              setVariations((list) => patchById(list, variation.id, patch));
            return (
              <NamedEntryCard
                key={variation.id}
                className="gap-4"
                lead={
                  <span className="flex size-20 shrink-0 items-center justify-center rounded-xl bg-[#1f232b] text-slate-700">
                    <Image size={24} />
                  </span>
                }
                name={variation.name}
                text={variation.description}
                texts={VARIATION_TEXTS}
                onName={(name) => edit({ name })}
                onText={(description) => edit({ description })}
                onRemove={() => setVariations((list) => list.filter((entry) => entry.id !== variation.id))}
              />
            );
          })}
        </div>
      )}
    </SheetCard>
  );
}

export function ComponentsTab({ context }: { context: ItemContext }) {
  const { sub_items: chosen } = context.metadata;
  const others = context.rows.filter((item) => item.id !== context.record.id);
  const toggle = (id: number) =>
    context.setMetadata((metadata) => ({ ...metadata, sub_items: toggled(metadata.sub_items, id) }));
  return (
    <SheetCard icon={Wrench} title=" Componentes / Armamento Integrado" iconColor="text-amber-400">
      <p className="mb-5 text-sm text-slate-500">
        Selecciona otros objetos que forman parte de este artefacto o vehículo (Ej: Misiles para un avión, Núcleo para
        una armadura).
      </p>
      {others.length === 0 ? (
        <p className="text-sm text-slate-600">Crea otros objetos primero para poder asignarlos como componentes.</p>
      ) : (
        <div className="grid grid-cols-1 gap-3 sm:grid-cols-2 xl:grid-cols-3">
          {others.map((item) => (
            <ToggleTile
              key={item.id}
              name={item.name}
              type={item.type}
              on={chosen.includes(item.id)}
              onToggle={() => toggle(item.id)}
              className="gap-3 rounded-2xl border p-4 transition-colors"
              chosenClassName="border-amber-500/60 bg-amber-500/10"
              checkSize={16}
              checkClassName="shrink-0 text-amber-400"
            />
          ))}
        </div>
      )}
    </SheetCard>
  );
}

const MAKER: FieldBlock<ItemMetadata, 'lore'> = {
  group: 'lore',
  grid: ITEM_FIELD_GRID,
  fields: [
    { key: 'creator', label: 'Creador / Forjador' },
    { key: 'age', label: 'Antigüedad' },
  ],
};

export function LoreTab({ context }: { context: ItemContext }) {
  const { lore } = context.metadata;
  return (
    <SheetCard icon={ScrollText} title=" Historia del Artefacto" iconColor="text-amber-400">
      <div className="flex flex-col gap-5">
        <GroupFields context={context} block={MAKER} />
        <label className="flex flex-col gap-2">
          <span className={SHEET_LABEL}>Leyendas y Rumores</span>
          <textarea
            rows={6}
            value={lore.legends ?? ''}
            placeholder="Se dice que este objeto fue hallado en..."
            onChange={(event) => patchGroup(context, 'lore', { legends: event.target.value })}
            className={`${SHEET_INPUT} resize-y leading-relaxed`}
          />
        </label>
      </div>
    </SheetCard>
  );
}

const TECHNICAL: FieldBlock<ItemMetadata, 'technical'> = {
  group: 'technical',
  grid: ITEM_FIELD_GRID,
  fields: [
    { key: 'dimensions', label: 'Dimensiones' },
    { key: 'energy_source', label: 'Fuente de Energía' },
  ],
};

export function TechnicalTab({ context }: { context: ItemContext }) {
  const { technical } = context.metadata;
  return (
    <SheetCard icon={Cpu} title=" Especificaciones Técnicas" iconColor="text-amber-400">
      <div className="flex flex-col gap-6">
        <GroupFields context={context} block={TECHNICAL} />
        <label className="flex flex-col gap-3">
          <span className={`${SHEET_LABEL} flex justify-between`}>
            Complejidad / Nivel <span className="text-amber-400">{technical.complexity}</span>
          </span>
          <RangeInput
            min={1}
            max={10}
            value={Number(technical.complexity) || 1}
            onChange={(complexity) => patchGroup(context, 'technical', { complexity: String(complexity) })}
            className="accent-amber-500"
          />
          <span className="flex justify-between text-[10px] font-black tracking-widest text-slate-600">
            <span>BÁSICO</span>
            <span>AVANZADO</span>
          </span>
        </label>
      </div>
    </SheetCard>
  );
}

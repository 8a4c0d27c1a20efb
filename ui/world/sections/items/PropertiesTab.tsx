import { Scale, Zap } from 'lucide-react';
import { SHEET_LABEL, SheetCard, SheetTextField, GroupFields, type FieldBlock, updateKey } from '../../../sheets';
import { patchGroup, type ItemContext } from './itemContext';
import { ITEM_FIELD_GRID, newAbility, type ItemAbility, type ItemMetadata } from './itemMetadata';
import { NamedEntryCard } from './NamedEntryCard';
import { patchById } from '../../../shared/lists';

const ABILITY_TEXTS = {
  name: 'Nombre del efecto',
  text: 'Efecto',
  textPlaceholder: 'Descripción del efecto o poder...',
  remove: 'Eliminar habilidad',
};

const PHYSICAL: FieldBlock<ItemMetadata, 'properties'> = {
  group: 'properties',
  grid: ITEM_FIELD_GRID,
  fields: [
    { key: 'material', label: 'Material', placeholder: 'Oricalco, Acero de Vetanegra...' },
    { key: 'weight', label: 'Peso', placeholder: '2.5kg, Ligero...' },
    { key: 'value', label: 'Valor', placeholder: '1000 Créditos, Impagable...' },
    { key: 'condition', label: 'Estado', placeholder: 'Deteriorado, Nuevo, Antiguo...' },
  ],
};

export function PropertiesTab({ context }: { context: ItemContext }) {
  const { properties, abilities } = context.metadata;
  const set = (patch: Parameters<typeof patchGroup<'properties'>>[2]) => patchGroup(context, 'properties', patch);
  const setAbilities = updateKey(context, 'abilities');
  const unique = properties.is_unique === true;
  return (
    <div className="grid grid-cols-1 gap-6 xl:grid-cols-2">
      <SheetCard icon={Scale} title=" Atributos Físicos" iconColor="text-amber-400">
        <GroupFields context={context} block={PHYSICAL} />
        <label className="mt-6 flex cursor-pointer items-center justify-between gap-4 rounded-2xl border border-[#2b303b] px-4 py-3">
          <span className={SHEET_LABEL}>Objeto Único</span>
          <input
            type="checkbox"
            role="switch"
            checked={unique}
            onChange={(event) => set({ is_unique: event.target.checked })}
            className="size-5 accent-amber-500"
          />
        </label>
        {!unique && (
          <div className="mt-4">
            <SheetTextField
              label="Cantidad / Límite Existente"
              value={properties.quantity}
              placeholder="Ej: 50 unidades, Ilimitado..."
              onChange={(quantity) => set({ quantity })}
            />
          </div>
        )}
      </SheetCard>
      <SheetCard
        icon={Zap}
        title=" Habilidades"
        iconColor="text-amber-400"
        headerAction={
          <button
            type="button"
            onClick={() => setAbilities((list) => [...list, newAbility()])}
            className="rounded-lg px-2 py-1 text-xs font-bold text-amber-400 hover:bg-amber-500/10"
          >
            + Añadir
          </button>
        }
      >
        <div className="flex flex-col gap-3">
          {abilities.map((ability) => {
            const edit = (patch: Partial<ItemAbility>) => setAbilities((list) => patchById(list, ability.id, patch));
            return (
              <NamedEntryCard
                key={ability.id}
                className="gap-3"
                name={ability.name}
                text={ability.effect}
                texts={ABILITY_TEXTS}
                onName={(name) => edit({ name })}
                onText={(effect) => edit({ effect })}
                onRemove={() => setAbilities((list) => list.filter((entry) => entry.id !== ability.id))}
              />
            );
          })}
        </div>
      </SheetCard>
    </div>
  );
}

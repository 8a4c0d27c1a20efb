import { Factory, FileText, Layers } from 'lucide-react';
import { SectionSagaPanel } from '../../pattern';
import { SHEET_INPUT, SheetCard, ParentPicker, SheetTextField, Choice } from '../../../sheets';
import { patchGroup, type ItemContext } from './itemContext';
import { ITEM_RARITIES, ITEM_TYPES, rarityOf } from './itemMetadata';

export function OverviewTab({ context }: { context: ItemContext }) {
  const { record, metadata, props, rows } = context;
  const glow = `${metadata.properties.is_unique === true ? '0 0 50px -10px' : '0 0 30px -10px'} ${rarityOf(record.rarity).glow}`;
  return (
    <div className="grid grid-cols-1 gap-6 xl:grid-cols-[20rem_1fr]">
      <div className="flex flex-col gap-6">
        <div className="rounded-3xl" style={{ boxShadow: glow }} data-testid="item-picture">
          {context.picture({ className: 'aspect-square', emptyLabel: 'Subir Ilustración' })}
        </div>
        <SheetCard icon={Layers} title="Clasificación" iconColor="text-amber-400">
          <div className="flex flex-col gap-4">
            <Choice
              blank
              label="Tipo"
              value={record.type}
              options={ITEM_TYPES}
              onChange={(type) => context.setRecord({ type })}
            />
            <Choice
              blank
              label="Rareza"
              value={record.rarity}
              options={ITEM_RARITIES.map((rarity) => rarity.label)}
              onChange={(rarity) => context.setRecord({ rarity })}
            />
          </div>
        </SheetCard>
      </div>
      <div className="flex flex-col gap-6">
        <SheetCard icon={FileText} title="Descripción General" iconColor="text-amber-400">
          <textarea
            aria-label="Descripción General"
            rows={6}
            value={record.description ?? ''}
            placeholder="Describe el objeto, su forma, textura y aura..."
            onChange={(event) => context.setRecord({ description: event.target.value })}
            className={`${SHEET_INPUT} resize-y leading-relaxed`}
          />
        </SheetCard>
        <SectionSagaPanel
          context={context}
          title="Asignación a Proyectos (Saga)"
          description="Vincula este artefacto a otros libros de la saga para evitar duplicados. Aparecerá en el inventario de cada proyecto seleccionado."
        />
        <SheetCard icon={Factory} title="Fabricante / Origen" iconColor="text-amber-400">
          <div className="flex flex-col gap-5">
            <SheetTextField
              label="Origen Principal (Texto)"
              value={metadata.lore.creator}
              placeholder="Cualquier organización o creador..."
              onChange={(creator) => patchGroup(context, 'lore', { creator })}
            />
            <ParentPicker
              label="Superior / Pertenece a..."
              parentType={record.parent_type}
              parentId={record.parent_id}
              onChange={(patch) => context.setRecord(patch)}
              kinds={[
                { type: 'faction', label: 'Facción', options: props.allFactions ?? [] },
                { type: 'item', label: 'Objeto', options: rows.filter((item) => item.id !== record.id) },
                { type: 'location', label: 'Ubicación', options: props.allLocations ?? [] },
              ]}
            >
              <p className="text-xs text-slate-500">
                Ej: Un vehículo que pertenece a un ejército, o una joya que pertenece a una colección.
              </p>
            </ParentPicker>
          </div>
        </SheetCard>
      </div>
    </div>
  );
}

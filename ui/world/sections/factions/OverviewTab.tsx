import { FileText, Globe } from 'lucide-react';
import { SectionSagaPanel } from '../../pattern';
import { EntityChipPicker, SHEET_INPUT, SheetCard, ParentPicker, SheetTextField, Choice } from '../../../sheets';
import { patchGroup, type FactionContext } from './factionContext';
import { FACTION_REACH, FACTION_RESOURCES, FACTION_STATUSES } from './factionMetadata';

export function OverviewTab({ context }: { context: FactionContext }) {
  const { record, metadata, props, rows } = context;
  const { structure } = metadata;
  return (
    <div className="grid grid-cols-1 gap-6 xl:grid-cols-[20rem_1fr]">
      <div className="flex flex-col gap-6">
        {context.picture({ className: 'aspect-square', emptyLabel: 'Subir Emblema' })}
        <SheetCard icon={Globe} title=" Estado Geopolítico" iconColor="text-red-400">
          <div className="flex flex-col gap-5">
            <Choice
              blank
              label="Estatus Legal"
              value={metadata.vitals.status}
              options={FACTION_STATUSES}
              onChange={(status) => patchGroup(context, 'vitals', { status })}
            />
            <EntityChipPicker
              label=" Líderes / Cúpula"
              options={props.allCharacters ?? []}
              selected={structure.leader_ids}
              onChange={(leader_ids) => patchGroup(context, 'structure', { leader_ids })}
              placeholder="Buscar líder o personaje clave..."
              noMatchText="No se encontraron resultados"
              chipColor="amber"
              chipsPosition="above"
            />
            <EntityChipPicker
              label=" Sedes / Bases Operativas"
              options={props.allLocations ?? []}
              selected={structure.headquarters_ids}
              onChange={(headquarters_ids) => patchGroup(context, 'structure', { headquarters_ids })}
              placeholder="Buscar ubicación..."
              noMatchText="No se encontraron resultados"
              chipColor="emerald"
              chipsPosition="above"
            />
            <Choice
              blank
              label="Alcance"
              value={structure.reach}
              options={FACTION_REACH}
              onChange={(reach) => patchGroup(context, 'structure', { reach })}
            />
            <ParentPicker
              label="Jerarquía Superior"
              parentType={record.parent_type}
              parentId={record.parent_id}
              onChange={(patch) => context.setRecord(patch)}
              kinds={[
                { type: 'faction', label: 'Facción', options: rows.filter((faction) => faction.id !== record.id) },
                { type: 'location', label: 'Nación / Ubicación', options: props.allLocations ?? [] },
              ]}
            />
          </div>
        </SheetCard>
      </div>
      <div className="flex flex-col gap-6">
        <SheetCard icon={FileText} title="Descripción y Propósito" iconColor="text-red-400">
          <div className="grid grid-cols-1 gap-5 lg:grid-cols-[1fr_16rem]">
            <textarea
              aria-label="Descripción y Propósito"
              rows={8}
              value={record.description ?? ''}
              placeholder="Describe la facción, sus orígenes, quiénes la integran y qué representan en el mundo..."
              onChange={(event) => context.setRecord({ description: event.target.value })}
              className={`${SHEET_INPUT} resize-y leading-relaxed`}
            />
            <div className="flex flex-col gap-5">
              <Choice
                blank
                label="Recursos Avalados"
                value={structure.resources}
                options={FACTION_RESOURCES}
                onChange={(resources) => patchGroup(context, 'structure', { resources })}
              />
              <SheetTextField
                label="Año de Fundación"
                value={metadata.lore.foundation}
                placeholder="Ej: 145 Era del Sol..."
                onChange={(foundation) => patchGroup(context, 'lore', { foundation })}
              />
            </div>
          </div>
        </SheetCard>
        <SectionSagaPanel
          context={context}
          title="Asignación a Proyectos (Saga)"
          icon={Globe}
          description="Vincula esta organización a múltiples libros. Aparecerá en los registros de cada proyecto seleccionado."
        />
      </div>
    </div>
  );
}

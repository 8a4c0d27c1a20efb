import { Compass, FileText, Globe, Layers, Shield } from 'lucide-react';
import {
  SHEET_INPUT,
  SHEET_LABEL,
  SheetCard,
  OptionField,
  chosenId,
  idValue,
  rowOptions,
  TextAreaField,
} from '../../../../sheets';
import { cn } from '../../../../shared/cn';
import { SectionSagaPanel } from '../../../pattern/SectionSagaPanel';
import { patchGroup, type LocationContext } from '../locationContext';
import { ACCESSIBILITY_LEVELS, LOCATION_TYPES } from '../locationModel';
import { factionMotto, rulingFaction } from '../rulingFaction';

const TYPE_OPTIONS = LOCATION_TYPES.map((type) => [type, type] as const);

/** The kind of place, who may enter it and the place it lies in. */
function ClassCard({ context }: { context: LocationContext }) {
  const { record, metadata, rows, color, setRecord } = context;
  const parents = rows.filter((row) => row.id !== record.id);
  return (
    <SheetCard icon={Layers} title="Descriptor de Clase" iconColor="text-slate-400">
      <div className="flex flex-col gap-5">
        <OptionField
          label="Tipo de Ubicación"
          value={record.type || 'Región'}
          onChange={(type) => setRecord({ type })}
          options={TYPE_OPTIONS}
        />
        <div className="flex flex-col gap-2">
          <span className={SHEET_LABEL}>Accesibilidad</span>
          <div role="group" aria-label="Accesibilidad" className="flex flex-wrap gap-1.5">
            {ACCESSIBILITY_LEVELS.map((level) => {
              const chosen = metadata.society.accessibility === level;
              return (
                <button
                  key={level}
                  type="button"
                  aria-pressed={chosen}
                  onClick={() => patchGroup(context, 'society', { accessibility: level })}
                  style={chosen ? { backgroundColor: `${color}30`, borderColor: color, color: 'white' } : undefined}
                  className={cn(
                    'rounded-lg border px-2.5 py-1.5 text-[10px] font-bold transition-colors',
                    !chosen && 'border-[#2b303b] text-slate-500 hover:text-slate-300',
                  )}
                >
                  {level}
                </button>
              );
            })}
          </div>
        </div>
        <OptionField
          label="Ubicación Padre"
          value={idValue(record.parent_id)}
          onChange={(value) => setRecord({ parent_id: chosenId(value) })}
          options={rowOptions('-- Nivel Superior --', parents)}
        />
      </div>
    </SheetCard>
  );
}

/** The ruling faction's panel: its name and motto, in its colour. */
function ProtectionPanel({ context }: { context: LocationContext }) {
  const faction = rulingFaction(context.props.allFactions, context.metadata.society.faction_id);
  if (!faction) return null;
  const motto = factionMotto(faction);
  const { color } = context;
  return (
    <section
      aria-label="Bajo la protección de"
      className="flex items-center gap-4 rounded-[32px] border p-6"
      style={{ borderColor: `${color}40`, backgroundColor: `${color}10` }}
    >
      <Shield size={28} style={{ color }} className="shrink-0" />
      <div className="min-w-0">
        <p className={SHEET_LABEL}>Bajo la protección de</p>
        <p className="text-lg font-bold text-white">{faction.name}</p>
        {motto && <p className="text-sm text-slate-400 italic">&ldquo;{motto}&rdquo;</p>}
      </div>
    </section>
  );
}

export function OverviewTab({ context }: { context: LocationContext }) {
  const { record, metadata, setRecord } = context;
  return (
    <div className="grid grid-cols-1 gap-6 xl:grid-cols-3">
      <div className="flex flex-col gap-6">
        {context.picture({ emptyLabel: 'Subir Visual', caption: 'Referencia Visual' })}
        <ClassCard context={context} />
      </div>
      <div className="flex flex-col gap-6 xl:col-span-2">
        <SheetCard icon={FileText} title="Resumen General" iconColor="text-slate-400">
          <TextAreaField
            value={record.description}
            onChange={(description) => setRecord({ description })}
            placeholder="Describe el ambiente, el olor del aire, la sensación de estar aquí..."
            rows={5}
          />
        </SheetCard>
        <SectionSagaPanel
          context={context}
          title="Participación en Saga"
          icon={Globe}
          description="Vincula esta ubicación a múltiples libros para mantener la coherencia geográfica. Los cambios se reflejarán en todos los proyectos seleccionados."
        />
        <SheetCard icon={Compass} title="Coordenadas del Sector" iconColor="text-slate-400">
          <input
            aria-label="Coordenadas del Sector"
            value={metadata.technical.coordinates ?? ''}
            placeholder="Ej: Sector 7, Sector X..."
            onChange={(event) => patchGroup(context, 'technical', { coordinates: event.target.value })}
            className={SHEET_INPUT}
          />
        </SheetCard>
        <ProtectionPanel context={context} />
      </div>
    </div>
  );
}

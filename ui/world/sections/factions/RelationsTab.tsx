import { Handshake, MapPin, Network } from 'lucide-react';
import { cn } from '../../../shared/cn';
import { useState } from 'react';
import { QuickPromptDialog } from '../../pattern';
import { useModals } from '../../../frame';
import { SHEET_INPUT, SHEET_LABEL, SheetCard } from '../../../sheets';
import { ruledBy } from './arsenal';
import { patchGroup, type FactionContext } from './factionContext';
import { ALLIANCE_TYPES, findFactionByName, type Alliance } from './factionMetadata';

export function RelationsTab({ context }: { context: FactionContext }) {
  const { showToast } = useModals();
  const { metadata, color, rows, record, props } = context;
  const { relations } = metadata;
  const [asking, setAsking] = useState(false);
  const setAllies = (allies: Alliance[]) => patchGroup(context, 'relations', { allies });
  const territories = record.id == null ? [] : ruledBy(props.allLocations ?? [], record.id);

  const establish = (answer: string) => {
    if (!answer) return;
    const found = findFactionByName(rows, answer);
    if (!found) {
      showToast('No se encontró ninguna facción con ese nombre.', 'error');
      return;
    }
    setAllies([...relations.allies, { id: found.id, type: 'Alianza' }]);
  };

  return (
    <div className="flex flex-col gap-6">
      <SheetCard icon={Network} title=" Red Diplomática" iconColor="text-red-400">
        <div className="grid grid-cols-1 gap-6 lg:grid-cols-2">
          <div className="flex flex-col gap-3">
            <div className="flex items-center justify-between">
              <span className={SHEET_LABEL}>Alianzas & Enemistades</span>
              <button
                type="button"
                onClick={() => setAsking(true)}
                style={{ color }}
                className="rounded-lg px-2 py-1 text-[10px] font-black tracking-widest uppercase hover:bg-white/5"
              >
                [+] Establecer Vínculo
              </button>
            </div>
            {relations.allies.map((ally, at) => (
              <div
                key={at}
                data-testid="alliance"
                className="flex items-center gap-3 rounded-xl bg-white/[0.03] px-3 py-2"
              >
                <span className="size-2 shrink-0 rounded-full bg-emerald-400" />
                <span className="min-w-0 flex-1 truncate text-sm font-bold text-white">
                  {rows.find((faction) => faction.id === ally.id)?.name ?? 'Facción Desconocida'}
                </span>
                <select
                  aria-label="Tipo de vínculo"
                  value={ally.type}
                  onChange={(event) =>
                    setAllies(
                      relations.allies.map((entry, i) => (i === at ? { ...entry, type: event.target.value } : entry)),
                    )
                  }
                  className={cn(SHEET_INPUT, 'w-40 shrink-0')}
                >
                  {!ALLIANCE_TYPES.includes(ally.type as (typeof ALLIANCE_TYPES)[number]) && (
                    <option value={ally.type}>{ally.type}</option>
                  )}
                  {ALLIANCE_TYPES.map((type) => (
                    <option key={type} value={type}>
                      {type}
                    </option>
                  ))}
                </select>
              </div>
            ))}
          </div>
          <label className="flex flex-col gap-3">
            <span className={SHEET_LABEL}>Tratados & Acuerdos Legales</span>
            <textarea
              rows={10}
              value={relations.treaties}
              placeholder="Ej: El Tratado de las Nubes, cláusulas de no-agresión..."
              onChange={(event) => patchGroup(context, 'relations', { treaties: event.target.value })}
              className={cn(SHEET_INPUT, 'resize-y')}
            />
          </label>
        </div>
      </SheetCard>
      <SheetCard icon={MapPin} title=" Control Territorial" iconColor="text-red-400">
        <p className="mb-4 text-sm text-slate-500">Enclaves y regiones bajo administración directa</p>
        {territories.length === 0 ? (
          <p className="text-sm text-slate-600">Sin territorios administrados.</p>
        ) : (
          <div className="grid grid-cols-1 gap-2 sm:grid-cols-2 xl:grid-cols-3" aria-label="Control Territorial">
            {territories.map((location) => (
              <div
                key={location.id}
                data-testid="ruled-location"
                className="flex items-center gap-3 rounded-xl border border-[#2b303b] p-3"
              >
                <MapPin size={14} className="shrink-0" style={{ color }} />
                <span className="min-w-0">
                  <span className="block truncate text-sm font-bold text-white">{location.name}</span>
                  <span className="block truncate text-xs text-slate-500">{location.type}</span>
                </span>
              </div>
            ))}
          </div>
        )}
      </SheetCard>
      <QuickPromptDialog
        isOpen={asking}
        onClose={() => setAsking(false)}
        title="Establecer Vínculo"
        description="Ingresa el nombre o fragmento del nombre de la facción con la que quieres establecer un vínculo diplomático."
        placeholder="Nombre de la facción..."
        icon={Handshake}
        color={color}
        onConfirm={establish}
      />
    </div>
  );
}

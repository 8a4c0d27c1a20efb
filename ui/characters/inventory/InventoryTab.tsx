import { Box, Plus, Search } from 'lucide-react';
import { useMemo, useState } from 'react';
import type { MetadataChange } from '../../data/tables/metadataRows';
import type { Item } from '../../data/types';
import { useModals } from '../../frame';
import { logFailure } from '../../data/failure';
import { counted } from '../../shared/formats';
import { SheetCard } from '../../sheets';
import type { CharacterMetadata, CharacterRecord } from '../record/metadata';
import type { DraftActions } from '../sheet/useCharacterDraft';
import { AssignEquipmentDialog } from './AssignEquipmentDialog';
import { InventoryItemCard } from './InventoryItemCard';
import { LoadoutSlot } from './LoadoutSlot';
import { loadoutOf, newSlot, withSlot } from './loadout';
import { ownsItem, withOwner, withoutOwner } from '../../data/tables/itemProperties';
import { SlotConfigDialog } from './SlotConfigDialog';
import type { useSheetItems } from './useSheetItems';

interface InventoryTabProps {
  record: CharacterRecord;
  metadata: CharacterMetadata;
  actions: DraftActions;
  sheetItems: ReturnType<typeof useSheetItems>;
  onItemsWritten?: () => void;
}

/** "Inventario": the equipment slots (stored with the sheet) and the owned items (stored at once in each item). */
export function InventoryTab({ record, metadata, actions, sheetItems, onItemsWritten }: InventoryTabProps) {
  const { showToast } = useModals();
  const { items, rewrite } = sheetItems;
  const [assigning, setAssigning] = useState<string | null>(null);
  const [configuring, setConfiguring] = useState<string | null>(null);
  const [search, setSearch] = useState('');
  const characterId = record.id;
  const name = record.name ?? '';

  const owned = useMemo(
    () => (characterId == null ? [] : items.filter((item) => ownsItem(item, characterId))),
    [items, characterId],
  );
  const archive = useMemo(() => {
    const needle = search.trim().toLowerCase();
    return items.filter((item) => !owned.includes(item) && (needle === '' || item.name.toLowerCase().includes(needle)));
  }, [items, owned, search]);
  const loadout = loadoutOf(metadata);

  const changeOwnership = async (item: Item, change: MetadataChange, done: string) => {
    if (characterId == null) return;
    try {
      if (await rewrite(item, change)) onItemsWritten?.();
      showToast(done, 'success');
    } catch (error) {
      logFailure('Error updating item ownership:', error);
    }
  };
  const assign = (item: Item) =>
    characterId != null && void changeOwnership(item, (m) => withOwner(m, characterId), 'Objeto asignado con éxito');
  const remove = (item: Item) =>
    characterId != null && void changeOwnership(item, (m) => withoutOwner(m, characterId), 'Objeto removido');

  const setSlot = (id: string, next: Parameters<typeof withSlot>[2]) =>
    actions.updateMetadata((current) => withSlot(current, id, next));
  const slotItem = (itemId: number | null) => owned.find((item) => item.id === itemId)?.name ?? null;
  const configured = loadout.find((slot) => slot.id === configuring) ?? null;

  return (
    <div className="grid grid-cols-1 gap-8 xl:grid-cols-12">
      <div className="xl:col-span-4">
        <SheetCard
          icon={Box}
          iconColor="text-amber-400"
          title=" Loadout Activo"
          headerAction={
            <button
              type="button"
              title="Añadir slot"
              aria-label="Añadir slot"
              onClick={() =>
                actions.updateMetadata((current) => ({ ...current, loadout: [...loadoutOf(current), newSlot()] }))
              }
              className="rounded-lg p-1.5 text-amber-400 hover:bg-amber-500/10"
            >
              <Plus size={16} />
            </button>
          }
        >
          <div className="flex flex-col gap-3">
            {loadout.length === 0 ? (
              <p className="rounded-2xl border-2 border-dashed border-white/5 p-6 text-center text-sm text-slate-600">
                No hay slots definidos
              </p>
            ) : (
              loadout.map((slot) => (
                <LoadoutSlot
                  key={slot.id}
                  slot={slot}
                  itemName={slotItem(slot.itemId)}
                  onAssign={() => setAssigning(slot.id)}
                  onConfigure={() => setConfiguring(slot.id)}
                  onEmpty={() => setSlot(slot.id, { ...slot, itemId: null })}
                />
              ))
            )}
            <p className="text-xs text-slate-600">
              Click en un slot para asignar objeto del inventario. Usa el engranaje para personalizar el tipo de slot.
            </p>
          </div>
        </SheetCard>
      </div>
      <div className="flex flex-col gap-8 xl:col-span-8">
        <SheetCard
          icon={Box}
          iconColor="text-amber-400"
          title={`Inventario de ${name}`}
          headerAction={
            <span className="rounded-full bg-amber-500/15 px-3 py-1 text-[10px] font-black text-amber-300">
              {counted(owned.length, 'Objeto', 'Objetos')}
            </span>
          }
        >
          {owned.length === 0 ? (
            <p className="flex flex-col items-center gap-2 py-10 text-sm text-slate-600">
              <Box size={28} /> Cámara de Tesoros Vacía
            </p>
          ) : (
            <div className="grid max-h-[500px] grid-cols-1 gap-3 overflow-y-auto lg:grid-cols-2">
              {owned.map((item) => (
                <InventoryItemCard key={item.id} item={item} onRemove={() => remove(item)} />
              ))}
            </div>
          )}
        </SheetCard>
        <SheetCard icon={Search} iconColor="text-slate-400" title=" Archivo de Armas & Reliquias">
          <input
            value={search}
            onChange={(event) => setSearch(event.target.value)}
            placeholder="Buscar equipo global..."
            aria-label="Buscar equipo global"
            className="mb-4 w-full rounded-xl border border-white/10 bg-[#0f1114] px-4 py-2.5 text-sm text-white outline-none focus:border-amber-500/50"
          />
          <div className="grid max-h-[300px] grid-cols-1 gap-2 overflow-y-auto md:grid-cols-2">
            {archive.map((item) => (
              <button
                key={item.id}
                type="button"
                data-testid="archive-item"
                onClick={() => assign(item)}
                className="flex items-center gap-3 rounded-xl border border-white/5 bg-[#14161a] p-3 text-left transition-colors hover:border-amber-500/40"
              >
                <span className="flex size-8 shrink-0 items-center justify-center rounded-lg bg-amber-500/10 text-amber-400">
                  <Plus size={14} />
                </span>
                <span className="min-w-0">
                  <span className="block truncate text-sm font-bold text-white">{item.name}</span>
                  <span className="block text-[10px] tracking-widest text-slate-500 uppercase">{item.type}</span>
                </span>
              </button>
            ))}
          </div>
        </SheetCard>
      </div>
      <AssignEquipmentDialog
        isOpen={assigning !== null}
        characterName={name}
        owned={owned}
        onPick={(item) => {
          const slot = loadout.find((entry) => entry.id === assigning);
          if (slot) setSlot(slot.id, { ...slot, itemId: item.id });
          setAssigning(null);
        }}
        onClose={() => setAssigning(null)}
      />
      <SlotConfigDialog
        slot={configured}
        onChange={(next) => setSlot(next.id, next)}
        onRemove={() => {
          if (configured) setSlot(configured.id, null);
          setConfiguring(null);
        }}
        onClose={() => setConfiguring(null)}
      />
    </div>
  );
}

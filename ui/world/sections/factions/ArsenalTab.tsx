import { Link2Off, Plus, Search, Sword, Swords } from 'lucide-react';
import { useState } from 'react';
import { useModals } from '../../../frame';
import { isDesktopHost } from '../../../data/bridge';
import { SheetCard } from '../../../sheets';
import { logFailure } from '../../../data/failure';
import { counted } from '../../../shared/formats';
import type { Item } from '../../../data/types';
import type { FactionContext } from './factionContext';
import { inArsenal } from '../../../data/tables/itemProperties';
import { linkItem, matchingItems, unlinkItem } from './arsenal';

function ItemRow({ item, icon, action }: { item: Item; icon: React.ReactNode; action?: React.ReactNode }) {
  return (
    <span className="flex min-w-0 flex-1 items-center gap-3">
      {icon}
      <span className="min-w-0 flex-1">
        <span className="block truncate text-sm font-bold text-white">{item.name}</span>
        <span className="block truncate text-xs text-slate-500">{item.type}</span>
      </span>
      {action}
    </span>
  );
}

/** The faction's arsenal: links are written into the item's row at once, then the page's lists reload. */
export function ArsenalTab({ context }: { context: FactionContext }) {
  const { showToast } = useModals();
  const { record, props } = context;
  const [search, setSearch] = useState('');
  const factionId = record.id;
  const items = props.allItems ?? [];
  const linked = factionId == null ? [] : items.filter((item) => inArsenal(item, factionId));
  const offered = matchingItems(
    items.filter((item) => !linked.includes(item)),
    search,
  );
  const mock = isDesktopHost() ? '' : ' (Mock)';

  const link = async (item: Item) => {
    if (factionId == null) return;
    try {
      await linkItem(item.id, factionId);
    } catch (error) {
      logFailure('Error linking item', error);
      showToast('Error al vincular objeto', 'error');
      return;
    }
    showToast(`${item.name} vinculado a la facción${mock}`, 'success');
    await props.loadData?.();
  };

  const unlink = async (item: Item) => {
    if (factionId == null) return;
    try {
      await unlinkItem(item.id, factionId);
    } catch (error) {
      logFailure('Error unlinking item', error);
      return;
    }
    showToast(`${item.name} removido del arsenal${mock}`, 'success');
    await props.loadData?.();
  };

  return (
    <SheetCard icon={Swords} title=" Arsenal de la Facción" iconColor="text-red-400">
      <div className="grid grid-cols-1 gap-6 lg:grid-cols-2">
        <section
          className="flex flex-col gap-3 rounded-2xl border border-[#2b303b] p-5"
          aria-label="Recursos Asignados"
        >
          <header className="flex items-center justify-between">
            <h4 className="text-[10px] font-black tracking-[0.2em] text-slate-300 uppercase">Recursos Asignados</h4>
            <span className="text-xs font-bold text-slate-500">{counted(linked.length, 'Objeto', 'Objetos')}</span>
          </header>
          {linked.length === 0 ? (
            <p className="text-sm text-slate-600">No hay recursos asignados.</p>
          ) : (
            linked.map((item) => (
              <div key={item.id} className="group flex items-center rounded-xl bg-white/[0.03] px-3 py-2">
                <ItemRow
                  item={item}
                  icon={<Sword size={14} className="shrink-0 text-red-400" />}
                  action={
                    <button
                      type="button"
                      aria-label={`Desvincular ${item.name}`}
                      onClick={() => void unlink(item)}
                      className="rounded-lg p-1.5 text-slate-500 opacity-0 group-hover:opacity-100 hover:text-red-400 focus-visible:opacity-100"
                    >
                      <Link2Off size={14} />
                    </button>
                  }
                />
              </div>
            ))
          )}
        </section>
        <section
          className="flex flex-col gap-3 rounded-2xl border border-[#2b303b] p-5"
          aria-label="Vincular Nuevos Recursos"
        >
          <h4 className="text-[10px] font-black tracking-[0.2em] text-slate-300 uppercase">Vincular Nuevos Recursos</h4>
          <label className="relative flex items-center">
            <Search size={14} className="pointer-events-none absolute left-3 text-slate-500" />
            <input
              type="search"
              value={search}
              placeholder="Buscar en el arsenal global..."
              aria-label="Buscar en el arsenal global..."
              onChange={(event) => setSearch(event.target.value)}
              className="w-full rounded-xl border border-[#2b303b] bg-[#1f232b] py-2 pr-3 pl-9 text-sm text-slate-200 outline-none placeholder:text-slate-600"
            />
          </label>
          <div className="flex max-h-80 flex-col gap-1 overflow-y-auto">
            {offered.map((item) => (
              <button
                key={item.id}
                type="button"
                onClick={() => void link(item)}
                className="flex items-center rounded-xl px-3 py-2 text-left hover:bg-white/5"
              >
                <ItemRow item={item} icon={<Plus size={14} className="shrink-0 text-emerald-400" />} />
              </button>
            ))}
          </div>
        </section>
      </div>
    </SheetCard>
  );
}

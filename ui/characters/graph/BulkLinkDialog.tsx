import { Search, Users, X } from 'lucide-react';
import { useState } from 'react';
import type { Character } from '../../data/types';
import { cn } from '../../shared/cn';
import { CancelButton, confirmButtonClass, DialogFooter, DialogHeading } from '../../shared/dialog/DialogParts';
import { DialogShell } from '../../shared/dialog/DialogShell';
import { CharacterAvatar } from '../CharacterAvatar';
import { RelationshipForm, type RelationshipFormValue } from './RelationshipForm';
import { characterNodeId, type EntityNodeId } from './relationshipModel';

interface BulkLinkDialogProps {
  isOpen: boolean;
  rows: readonly Character[];
  currentCharId: number | null | undefined;
  chosen: readonly EntityNodeId[];
  onChosen: (chosen: EntityNodeId[]) => void;
  form: RelationshipFormValue;
  onForm: (form: RelationshipFormValue) => void;
  onCancel: () => void;
  onConfirm: () => void;
}

/** Links the current character to several characters of its novel at once, all with one type. */
export function BulkLinkDialog(props: BulkLinkDialogProps) {
  const { isOpen, rows, currentCharId, chosen, onChosen, form, onForm, onCancel, onConfirm } = props;
  const [search, setSearch] = useState('');
  const name = (id: EntityNodeId) => rows.find((row) => characterNodeId(row.id) === id)?.name ?? 'Personaje';
  const current = rows.find((row) => row.id === currentCharId);
  const needle = search.trim().toLowerCase();
  const found = needle ? rows.filter((row) => row.id !== currentCharId && row.name.toLowerCase().includes(needle)) : [];
  const toggle = (id: EntityNodeId) => {
    if (chosen.includes(id)) onChosen(chosen.filter((other) => other !== id));
    else {
      onChosen([...chosen, id]);
      setSearch('');
    }
  };
  return (
    <DialogShell
      isOpen={isOpen}
      onClose={onCancel}
      label="Establecer Vínculos"
      cardClassName="max-w-lg"
      header={
        <DialogHeading
          icon={Users}
          tile="bg-blue-500/15 text-blue-400"
          title="Establecer Vínculos"
          description={`Selecciona los personajes que forman parte de la red de ${current?.name ?? ''}`}
        />
      }
      footer={
        <DialogFooter>
          <CancelButton onClick={onCancel}>Cancelar</CancelButton>
          <button
            type="button"
            disabled={chosen.length === 0}
            onClick={onConfirm}
            data-default
            className={confirmButtonClass()}
          >
            {chosen.length > 0 ? `Confirmar (${chosen.length})` : 'Confirmar'}
          </button>
        </DialogFooter>
      }
    >
      <div className="flex flex-col gap-5 px-8 pt-1 pb-8">
        <label className="flex items-center gap-3 rounded-xl border border-white/10 bg-[#0f1114] px-4 py-2.5">
          <Search size={16} className="text-slate-500" />
          <input
            value={search}
            onChange={(event) => setSearch(event.target.value)}
            placeholder="Buscar personaje por nombre..."
            className="min-w-0 flex-1 bg-transparent text-sm text-white outline-none"
          />
        </label>
        {chosen.length > 0 && (
          <ul className="flex flex-wrap gap-2" aria-label="Personajes elegidos">
            {chosen.map((id) => (
              <li
                key={id}
                className="flex items-center gap-1 rounded-full bg-blue-500/15 py-1 pr-1 pl-3 text-xs text-blue-200"
              >
                {name(id)}
                <button
                  type="button"
                  aria-label={`Quitar ${name(id)}`}
                  onClick={() => toggle(id)}
                  className="rounded-full p-0.5 hover:bg-white/10"
                >
                  <X size={12} />
                </button>
              </li>
            ))}
          </ul>
        )}
        <div className="flex max-h-[300px] min-h-[150px] flex-col gap-1 overflow-y-auto rounded-xl border border-white/5 p-2">
          {needle === '' ? (
            <div className="m-auto flex flex-col items-center gap-2 text-slate-500">
              <Search size={22} />
              <span className="text-xs">Escribe para buscar resultados</span>
            </div>
          ) : (
            found.map((row) => {
              const id = characterNodeId(row.id);
              const picked = chosen.includes(id);
              return (
                <button
                  key={row.id}
                  type="button"
                  aria-pressed={picked}
                  onClick={() => toggle(id)}
                  className={cn(
                    'flex items-center gap-3 rounded-lg px-3 py-2 text-left transition-colors',
                    picked ? 'bg-blue-500/15 text-blue-100' : 'text-slate-200 hover:bg-white/5',
                  )}
                >
                  <CharacterAvatar imagePath={row.image} name={row.name} className="size-8 rounded-full bg-white/5" />
                  <span className="min-w-0 flex-1 truncate text-sm font-semibold">{row.name}</span>
                  <span className="text-[9px] font-black tracking-widest text-slate-500">PERSONAJE</span>
                  {picked && <X size={14} />}
                </button>
              );
            })
          )}
        </div>
        <RelationshipForm
          value={form}
          onChange={onForm}
          typeLabel="Relación"
          descriptionLabel="Descripción"
          descriptionPlaceholder="..."
        />
      </div>
    </DialogShell>
  );
}

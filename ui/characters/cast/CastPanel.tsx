import { ChevronLeft, Plus, Users } from 'lucide-react';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { deleteCharacter } from '../../data/tables/characterDelete';
import { selectCharactersInScope } from '../../data/tables/characters';
import type { Character, Item, Novel } from '../../data/types';
import { useModals } from '../../frame';
import { attempt } from '../../data/failure';
import { useGatedLoad } from '../../shared/load/useGatedLoad';
import type { EntityOption } from '../../sheets';
import { useSheetSession } from '../openers/useSheetSession';
import { SearchField } from '../SearchField';
import { CharacterSheet } from '../sheet/onDemand';
import { CastPanelCard } from './CastPanelCard';
import { castScope, matchingName } from './castScope';

export interface CastPanelProps {
  /** Home novel of the characters created here. */
  novelId: number;
  /** The novels whose characters are listed; empty lists the home novel's. */
  activeNovelIds?: readonly number[];
  onBack: () => void;
  allNovels?: readonly Pick<Novel, 'id' | 'title'>[];
  allLocations?: readonly EntityOption[];
  allFactions?: readonly EntityOption[];
  allMagicSystems?: readonly EntityOption[];
  allCultures?: readonly EntityOption[];
  allItems?: readonly Item[];
}

const NONE: readonly never[] = [];

/** The characters of one novel or of a whole saga, each opening the character sheet. */
export function CastPanel({
  novelId,
  activeNovelIds = NONE,
  onBack,
  allNovels = NONE,
  allLocations = NONE,
  allFactions = NONE,
  allMagicSystems = NONE,
  allCultures = NONE,
  allItems = NONE,
}: CastPanelProps) {
  const { openConfirmation, showToast } = useModals();
  const [characters, setCharacters] = useState<Character[]>([]);
  const [search, setSearch] = useState('');
  const scopeKey = castScope(novelId, activeNovelIds).join(',');

  const reload = useGatedLoad(
    useCallback(() => selectCharactersInScope(scopeKey.split(',').map(Number)), [scopeKey]),
    setCharacters,
    'Failed to load characters',
  );
  useEffect(() => void reload(), [reload]);

  const sheet = useSheetSession({
    defaultNovelId: () => novelId,
    reload,
    successToast: 'Personaje guardado correctamente',
  });

  const remove = (character: Character) =>
    openConfirmation({
      title: 'Eliminar Personaje',
      message: `¿Estás seguro de que quieres eliminar a ${character.name ? `"${character.name}"` : 'este personaje'}?`,
      type: 'danger',
      confirmText: 'Eliminar',
      onConfirm: async () => {
        const row = { ...character, novel_id: character.novel_id ?? novelId };
        if (!(await attempt(() => deleteCharacter(row), 'Error deleting character'))) return;
        await reload();
        showToast('Personaje eliminado correctamente', 'success');
      },
    });

  const shown = useMemo(() => matchingName(characters, search), [characters, search]);
  const titles = useMemo(() => new Map(allNovels.map((novel) => [novel.id, novel.title])), [allNovels]);

  return (
    <section className="@container flex flex-col gap-6">
      <header className="flex flex-wrap items-center justify-between gap-4">
        <div className="flex items-center gap-4">
          <button
            type="button"
            onClick={onBack}
            aria-label="Volver"
            className="glass rounded-xl p-2.5 text-text-primary/70 transition-colors hover:text-white"
          >
            <ChevronLeft size={20} />
          </button>
          <div>
            <h2 className="font-serif text-3xl font-bold text-white">Elenco del Mundo</h2>
            <p className="mt-1 text-sm text-text-primary/50">
              Protagonistas y habitantes de tus proyectos seleccionados.
            </p>
          </div>
        </div>
        <button
          type="button"
          onClick={() => sheet.open({ novel_id: novelId, role: 'Protagonista' })}
          className="flex items-center gap-2 rounded-xl bg-brand px-5 py-2.5 text-sm font-bold text-white shadow-lg shadow-brand/20 transition-all hover:brightness-110"
        >
          <Plus size={18} /> Nuevo Personaje
        </button>
      </header>
      <SearchField value={search} onChange={setSearch} placeholder="Buscar personaje..." label="Buscar personaje" />
      {shown.length === 0 ? (
        <div className="flex flex-col items-center gap-3 py-20 text-text-primary/40">
          <Users size={40} />
          <p className="text-sm">No hay personajes registrados aún.</p>
        </div>
      ) : (
        <div className="grid grid-cols-1 gap-5 @xl:grid-cols-2 @4xl:grid-cols-3 @6xl:grid-cols-4">
          {shown.map((character) => (
            <CastPanelCard
              key={character.id}
              character={character}
              novelTitle={titles.get(character.novel_id)}
              onOpen={() => sheet.open(character)}
              onDelete={() => remove(character)}
            />
          ))}
        </div>
      )}
      <CharacterSheet
        {...sheet.sheetProps}
        allNovels={allNovels}
        allCharacters={characters}
        allLocations={allLocations}
        allFactions={allFactions}
        allMagicSystems={allMagicSystems}
        allCultures={allCultures}
        allItems={allItems}
      />
    </section>
  );
}

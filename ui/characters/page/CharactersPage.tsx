import { Plus } from 'lucide-react';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { deleteCharacter } from '../../data/tables/characterDelete';
import type { CharacterWithNovel } from '../../data/tables/characters';
import { useModals } from '../../frame';
import { attempt } from '../../data/failure';
import { useGatedLoad } from '../../shared/load/useGatedLoad';
import { VirtualGrid } from '../../shared/virtual';
import { useSheetSession } from '../openers/useSheetSession';
import type { CharacterToSave } from '../record/save';
import { SearchField } from '../SearchField';
import { CharacterSheet } from '../sheet/onDemand';
import { CharacterCard } from './CharacterCard';
import { EMPTY_PAGE_DATA, filterCharacters, loadCharactersPage, newCharacterTemplate } from './charactersPageData';

/** Up to this many cards (more than a large screen shows) the grid is drawn whole. */
const DRAW_WHOLE_UP_TO = 24;
/** Only the first cards stagger their entrance; later ones appear as they scroll in. */
const STAGGERED = 24;

export const NAME_AND_NOVEL_REQUIRED = 'Por favor asigna un nombre y una novela al personaje.';

/** Every character of every novel, with search and a novel filter (route /personajes). */
export function CharactersPage() {
  const { openConfirmation } = useModals();
  const [data, setData] = useState(EMPTY_PAGE_DATA);
  const [search, setSearch] = useState('');
  const [novelFilter, setNovelFilter] = useState('');

  const reload = useGatedLoad(loadCharactersPage, setData, 'Error loading characters:');
  useEffect(() => void reload(), [reload]);

  const filterNovel = novelFilter === '' ? null : Number(novelFilter);
  const accept = useCallback(
    (record: CharacterToSave) => {
      if (record.name.trim() !== '' && (record.novel_id ?? filterNovel) != null) return true;
      window.alert(NAME_AND_NOVEL_REQUIRED);
      return false;
    },
    [filterNovel],
  );
  const sheet = useSheetSession({
    defaultNovelId: () => filterNovel,
    reload,
    successToast: 'Personaje guardado con éxito',
    accept,
  });

  const remove = (character: CharacterWithNovel) =>
    openConfirmation({
      title: 'Eliminar Personaje',
      message: `¿Estás seguro de que quieres eliminar a ${
        character.name ? `"${character.name}"` : 'este personaje'
      }? Esta acción no se puede deshacer.`,
      type: 'danger',
      confirmText: 'Eliminar Personaje',
      onConfirm: async () => {
        if (await attempt(() => deleteCharacter(character), 'Error deleting character:')) await reload();
      },
    });

  const shown = useMemo(
    () => filterCharacters(data.characters, search, novelFilter),
    [data.characters, search, novelFilter],
  );
  const openNew = () => sheet.open(newCharacterTemplate(data.novels, novelFilter));

  return (
    <div className="@container mx-auto flex w-full max-w-7xl flex-col gap-8 p-6 md:p-10">
      <header className="flex flex-wrap items-end justify-between gap-4">
        <div>
          <h1 className="font-serif text-4xl font-bold text-white">Elenco de Personajes</h1>
          <p className="mt-2 text-text-primary/50">Gestiona las almas que dan vida a tus historias.</p>
        </div>
        <button
          type="button"
          onClick={openNew}
          className="flex items-center gap-2 rounded-xl bg-brand px-5 py-2.5 text-sm font-bold text-white shadow-lg shadow-brand/20 transition-all hover:brightness-110"
        >
          <Plus size={18} /> Nuevo Personaje
        </button>
      </header>
      <div className="flex flex-col gap-3 @xl:flex-row">
        <SearchField
          value={search}
          onChange={setSearch}
          placeholder="Buscar por nombre, rol o novela..."
          label="Buscar personajes"
          className="min-w-0 flex-1"
        />
        <select
          value={novelFilter}
          onChange={(event) => setNovelFilter(event.target.value)}
          aria-label="Filtrar por novela"
          className="glass rounded-2xl bg-surface-low px-4 py-3 text-sm text-white outline-none"
        >
          <option value="">Todas las novelas</option>
          {data.novels.map((novel) => (
            <option key={novel.id} value={String(novel.id)}>
              {novel.title}
            </option>
          ))}
        </select>
      </div>
      <VirtualGrid
        className="grid grid-cols-1 gap-5 @2xl:grid-cols-2 @4xl:grid-cols-3 @6xl:grid-cols-4"
        rowGap={20}
        estimateRowHeight={230}
        drawWholeUpTo={DRAW_WHOLE_UP_TO}
        count={shown.length + 1}
        renderCell={(index, measure) => {
          const character = shown[index];
          if (!character)
            return (
              <button
                key="new"
                type="button"
                {...measure}
                onClick={openNew}
                className="flex min-h-48 flex-col items-center justify-center gap-3 rounded-3xl border-2 border-dashed border-glass-border p-6 text-text-primary/40 transition-colors hover:border-brand/50 hover:text-brand"
              >
                <Plus size={28} />
                <span className="text-sm font-bold">Añadir Personaje</span>
              </button>
            );
          return (
            <CharacterCard
              key={character.id}
              character={character}
              delay={index < STAGGERED ? 0.05 * index : 0}
              measure={measure}
              onOpen={() => sheet.open(character)}
              onDelete={() => remove(character)}
            />
          );
        }}
      />
      <CharacterSheet
        {...sheet.sheetProps}
        allNovels={data.novels}
        allCharacters={data.characters}
        allLocations={data.locations}
        allFactions={data.factions}
        allMagicSystems={data.magicSystems}
        allCultures={data.cultures}
        allItems={data.items}
      />
    </div>
  );
}

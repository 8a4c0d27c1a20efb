import { BookOpen, LoaderCircle, Route, Sparkles, StickyNote, UserPlus } from 'lucide-react';
import { useState } from 'react';
import type { BoardChapter, BoardCharacter } from '../model/types';
import { SearchMenu } from './SearchMenu';

type MenuId = 'chapters' | 'path' | 'token';

interface BoardTopBarProps {
  chapters: readonly BoardChapter[];
  characters: readonly BoardCharacter[];
  filterId: number | null;
  onFilter: (chapterId: number | null) => void;
  pathCharacter: number | null;
  onPath: (characterId: number | null) => void;
  diagnosing: boolean;
  onDiagnose: () => void;
  onToken: (character: BoardCharacter) => void;
  onNote: () => void;
}

const chapterTitle = (chapter: BoardChapter) => chapter.title ?? '';
const characterName = (character: BoardCharacter) => character.name;
const byId = (entry: { id: number }) => entry.id;

/** Top left: the badge, the chapter filter and the character path; top right: diagnosis, tokens and notes. */
export function BoardTopBar(props: BoardTopBarProps) {
  const { chapters, characters, filterId, onFilter, pathCharacter, onPath } = props;
  const [menu, setMenu] = useState<MenuId | null>(null);
  const openChange = (id: MenuId) => (open: boolean) =>
    setMenu((current) => (open ? id : current === id ? null : current));

  const filtered = chapters.find((chapter) => chapter.id === filterId);
  const walker = characters.find((character) => character.id === pathCharacter);

  return (
    <div
      data-testid="board-top-bar"
      className="pointer-events-none absolute inset-x-4 top-4 z-10 flex flex-wrap items-start justify-between gap-2"
    >
      <div data-canvas-control className="flex flex-wrap items-center gap-2">
        <span className="rounded-full border border-brand/30 max-lg:hidden bg-brand/15 px-3 py-1.5 text-[10px] font-bold tracking-widest text-brand uppercase">
          Planeación de novela
        </span>
        <div className="pointer-events-auto flex flex-wrap gap-2">
          <SearchMenu
            label={filtered ? chapterTitle(filtered) : 'Todos los Capítulos'}
            icon={BookOpen}
            open={menu === 'chapters'}
            onOpenChange={openChange('chapters')}
            searchPlaceholder="Buscar capítulo..."
            allEntry={{ label: 'Todos los Capítulos', onPick: () => onFilter(null) }}
            items={chapters}
            itemKey={byId}
            itemLabel={chapterTitle}
            onPick={(chapter) => onFilter(chapter.id)}
            emptyText="No se encontraron capítulos"
          />
          <SearchMenu
            label={walker ? walker.name : 'Caminos de Personaje'}
            icon={Route}
            open={menu === 'path'}
            onOpenChange={openChange('path')}
            searchPlaceholder="Buscar personaje..."
            allEntry={{ label: 'Todos los Caminos', onPick: () => onPath(null) }}
            items={characters}
            itemKey={byId}
            itemLabel={characterName}
            onPick={(character) => onPath(character.id)}
            emptyText="No se encontraron personajes"
            buttonClassName={walker ? 'border-brand/40 bg-brand/20 text-white' : undefined}
          />
        </div>
      </div>
      <div data-canvas-control className="pointer-events-auto ml-auto flex items-center gap-2">
        <button
          type="button"
          onClick={props.onDiagnose}
          disabled={props.diagnosing}
          title="Diagnóstico IA"
          className="flex items-center gap-2 rounded-xl border border-purple-400/30 bg-purple-500/20 px-3 py-2 text-xs font-semibold text-purple-100 shadow-lg transition-colors hover:bg-purple-500/30 disabled:opacity-60"
        >
          {props.diagnosing ? <LoaderCircle size={14} className="animate-spin" /> : <Sparkles size={14} />}
          <span className="max-lg:sr-only">{props.diagnosing ? 'Analizando...' : 'Diagnóstico IA'}</span>
        </button>
        <SearchMenu
          label="Personaje"
          icon={UserPlus}
          chevron={false}
          labelClassName="max-lg:sr-only"
          tooltip="Personaje"
          align="right"
          open={menu === 'token'}
          onOpenChange={openChange('token')}
          searchPlaceholder="Buscar personaje..."
          items={characters}
          itemKey={byId}
          itemLabel={characterName}
          onPick={props.onToken}
          emptyText="No se encontraron personajes"
          buttonClassName="border-blue-400/30 bg-blue-600 text-white hover:bg-blue-500"
        />
        <button
          type="button"
          onClick={props.onNote}
          title="Nota"
          className="flex items-center gap-2 rounded-xl bg-[#fbbf24] px-3 py-2 text-xs font-bold text-[#451a03] shadow-lg transition-colors hover:bg-yellow-300"
        >
          <StickyNote size={14} /> <span className="max-lg:sr-only">Nota</span>
        </button>
      </div>
    </div>
  );
}

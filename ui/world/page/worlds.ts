// Worlds are built from the library's novels each time the page loads: the
// novels sharing a saga name form one world, every other novel is a world of
// its own. Nothing of this is stored.

import type { ImageRef, Novel } from '../../data/types';
import { counted } from '../../shared/formats';

export interface World {
  /** The saga text, or "single_" and the novel id for a novel without saga. */
  id: string;
  /** The saga text, or the novel's title. */
  name: string;
  isSaga: boolean;
  /** In the order of the novel list (most recently updated first). */
  novels: Novel[];
  /** The picture of the first novel of the world that has one; empty when none has. */
  image: ImageRef;
}

const sagaOf = (novel: Novel): string => (typeof novel.saga === 'string' ? novel.saga : '');

/** The worlds of the novels, in the order their first novel appears in the list. */
export function buildWorlds(novels: readonly Novel[]): World[] {
  const worlds = new Map<string, World>();
  for (const novel of novels) {
    const saga = sagaOf(novel);
    const id = saga !== '' ? saga : `single_${novel.id}`;
    let world = worlds.get(id);
    if (!world) {
      world = { id, name: saga || novel.title, isSaga: saga !== '', novels: [], image: novel.image ?? '' };
      worlds.set(id, world);
    }
    world.novels.push(novel);
    if (!world.image && novel.image) world.image = novel.image;
  }
  return [...worlds.values()];
}

/** The worlds whose name holds the text, ignoring letter case. */
export function searchWorlds(worlds: readonly World[], text: string): World[] {
  const needle = text.toLowerCase();
  return worlds.filter((world) => world.name.toLowerCase().includes(needle));
}

/** "1 Novela", "3 Novelas". */
export const novelCount = (count: number): string => counted(count, 'Novela', 'Novelas');

// The dashboard's writing suggestion: one of three templates, filled with the
// author's own names and picked at random on every load.

import { Globe, Users, WandSparkles, type LucideIcon } from 'lucide-react';
import { workspaceAddress } from '../shared/addresses';

export type SuggestionType = 'scene' | 'lore' | 'character';

export interface WritingSuggestion {
  type: SuggestionType;
  icon: LucideIcon;
  title: string;
  text: string;
  details: string;
  action: string;
  link: string;
  novelId: number;
}

/** What the suggestion is built from: the latest novels and characters, newest first, and two locations. */
export interface SuggestionSources {
  novels: ReadonlyArray<{ id: number }>;
  characters: ReadonlyArray<{ name: string | null }>;
  locations: ReadonlyArray<{ name: string | null }>;
}

function sceneText(characters: SuggestionSources['characters']): string {
  const [first, second] = characters;
  if (first && second) return `¿Qué pasaría si ${first.name} y ${second.name} se encontraran en secreto?`;
  return `Es un buen momento para escribir un monólogo interior de ${first?.name || 'tu protagonista'}.`;
}

/** The three candidates for the most recently updated novel, in their fixed order. */
export function suggestionCandidates({ novels, characters, locations }: SuggestionSources): WritingSuggestion[] {
  const novel = novels[0];
  if (!novel) return [];
  const character = characters[0];
  const location = locations[0];
  return [
    {
      type: 'scene',
      icon: WandSparkles,
      title: 'Escena Sugerida',
      text: sceneText(characters),
      details:
        'Esta escena podría revelar motivaciones ocultas o crear un nuevo conflicto. Considera el estado emocional actual de los personajes.',
      action: 'Ir al Editor',
      link: workspaceAddress(novel.id),
      novelId: novel.id,
    },
    {
      type: 'lore',
      icon: Globe,
      title: 'Expansión de Mundo',
      text: location
        ? `La ubicación "${location.name}" tiene secretos por descubrir. ¿Podrías detallar su historia?`
        : 'Tu mundo necesita más lugares memorables. ¿Por qué no creas uno nuevo hoy?',
      details:
        'Profundizar en el entorno hace que la historia se sienta más viva. Piensa en olores, sonidos y la historia antigua del lugar.',
      action: 'Ir a Worldbuilding',
      link: `/worldbuilding?novelId=${novel.id}`,
      novelId: novel.id,
    },
    {
      type: 'character',
      icon: Users,
      title: 'Desarrollo de Personaje',
      text: character
        ? `¿Cuál es el mayor miedo de ${character.name}? Explóralo en una escena retrospectiva.`
        : 'Tus personajes necesitan más profundidad. Define sus miedos y deseos.',
      details:
        'Los flashbacks o sueños son excelentes herramientas para mostrar el pasado traumático o los deseos profundos sin detener la trama principal.',
      action: 'Ver Personajes',
      link: '/personajes',
      novelId: novel.id,
    },
  ];
}

/** The suggestion for r uniform in [0, 1): candidate floor(r × 3); none without a novel. */
export function pickSuggestion(sources: SuggestionSources, r: number = Math.random()): WritingSuggestion | null {
  const candidates = suggestionCandidates(sources);
  if (candidates.length === 0) return null;
  const index = Math.min(candidates.length - 1, Math.max(0, Math.floor(r * candidates.length)));
  return candidates[index] ?? null;
}

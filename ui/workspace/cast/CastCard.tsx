import type { Character } from '../../data/types';
import { CharacterDescription, CharacterIdentity } from '../../characters';
import { CardDeleteButton, openingCardProps } from '../../shared/cardButton';

interface CastCardProps {
  character: Character;
  onOpen: () => void;
  onDelete: () => void;
}

/** One member of the cast: portrait, name, role, description and the delete button; a click opens its sheet. */
export function CastCard({ character, onOpen, onDelete }: CastCardProps) {
  return (
    <article
      data-testid="cast-card"
      {...openingCardProps(character.name, onOpen)}
      className="group glass glass-hover relative flex cursor-pointer flex-col gap-4 rounded-3xl p-6"
    >
      <div className="flex items-center gap-4">
        <CharacterIdentity character={character} noRole="Sin rol definido" />
        <CardDeleteButton label="Eliminar personaje" onClick={onDelete} revealOnHover />
      </div>
      <CharacterDescription description={character.description} />
    </article>
  );
}

// A culture's record: its types, its metadata with the defaults a sheet starts
// from, and what its card shows.

import type { Culture } from '../../../data/types';
import { cardMetadata, group, idsOf, textOf } from '../../pattern/cardReadings';

export const CULTURE_TYPES = [
  'Etnia/Cultura',
  'Religión',
  'Orden/Filosofía',
  'Subcultura',
  'Civilización Antigua',
  'Otro',
] as const;

/** The type a new culture is stored with (not one of the listed choices). */
export const NEW_CULTURE_TYPE = 'Étnica';

export interface CultureMetadata {
  identity: { language: string; social_structure: string; clothing: string; diet: string; taboos: string };
  beliefs: {
    gods_entities: string;
    afterlife: string;
    morals_vices: string;
    laws: string;
    external_perception: string;
    practiced_magic?: number[];
  };
  traditions: { festivals: string; rites_of_passage: string; symbols: string };
  lore: { origins: string; territories: string; notable_figures: string; homeland_id?: number | null };
  /** The author's own notes on the culture. */
  notes: string;
}

export const cultureDefaults = (): CultureMetadata => ({
  identity: { language: '', social_structure: '', clothing: '', diet: '', taboos: '' },
  beliefs: { gods_entities: '', afterlife: '', morals_vices: '', laws: '', external_perception: '' },
  traditions: { festivals: '', rites_of_passage: '', symbols: '' },
  lore: { origins: '', territories: '', notable_figures: '' },
  notes: '',
});

/** What a culture's card shows. */
export function cultureCardFacts(culture: Pick<Culture, 'description' | 'metadata'>) {
  const metadata = cardMetadata(culture.metadata);
  const identity = group(metadata, 'identity');
  const beliefs = group(metadata, 'beliefs');
  const hasReligion = textOf(beliefs.gods_entities) !== '';
  return {
    socialStructure: textOf(identity.social_structure) || 'No Registrada',
    description: culture.description || 'Los anales de la historia aún no han documentado este legado...',
    language: textOf(identity.language) || 'Dialecto Desconocido',
    beliefs: (hasReligion ? 1 : 0) + idsOf(beliefs.practiced_magic).length,
    hasReligion,
    hasTraditions: textOf(group(metadata, 'traditions').festivals) !== '',
  };
}

/** The value of the homeland selector: a location id, or null for "-- Sin Territorio Específico --". */
export const homelandValue = (choice: string): number | null => (choice === '' ? null : Number(choice));

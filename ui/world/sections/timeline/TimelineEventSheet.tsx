import type { Character, Faction, Location, Novel, TimelineEvent } from '../../../data/types';
import { EncyclopediaSheet } from '../../pattern/EncyclopediaSheet';
import type { SavedRecord, SectionRecord } from '../../pattern/types';
import { TIMELINE_SECTION } from './timelineSection';

export interface TimelineEventSheetProps {
  isOpen: boolean;
  onClose: () => void;
  event: SectionRecord<TimelineEvent> | null | undefined;
  onSave: (event: SavedRecord<TimelineEvent>) => void;
  allNovels: readonly Novel[];
  allLocations?: readonly Location[];
  allFactions?: readonly Faction[];
  allCharacters?: readonly Character[];
}

/** The editor of one event: a centred dialog that hands the edited event to onSave. */
export function TimelineEventSheet({
  isOpen,
  onClose,
  event,
  onSave,
  allNovels,
  allLocations,
  allFactions,
  allCharacters,
}: TimelineEventSheetProps) {
  return (
    <EncyclopediaSheet
      definition={TIMELINE_SECTION}
      isOpen={isOpen}
      onClose={onClose}
      record={event}
      onSave={onSave}
      props={{ novelId: event?.novel_id ?? 0, onBack: onClose, allNovels, allLocations, allFactions, allCharacters }}
    />
  );
}

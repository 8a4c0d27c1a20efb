import { useState } from 'react';
import type { Location, TimelineEvent } from '../../../data/types';
import { useModals } from '../../../frame';
import { logFailure } from '../../../data/failure';
import { storeSectionRecord } from '../../pattern/records';
import { SectionListView } from '../../pattern/SectionListView';
import type { EncyclopediaSectionProps, SavedRecord, SectionRecord } from '../../pattern/types';
import { TimelineEventSheet } from '../timeline/TimelineEventSheet';
import { TIMELINE_SECTION } from '../timeline/timelineSection';
import { CreateTimelineEventContext } from './locationEvents';
import { LOCATIONS_SECTION } from './locationsSection';

/**
 * The locations section: the pattern's list and sheet, and the event editor
 * the sheet's " Añadir al Eje Temporal" opens above it.
 */
export function LocationsList(props: EncyclopediaSectionProps) {
  const { showToast } = useModals();
  const [event, setEvent] = useState<SectionRecord<TimelineEvent> | null>(null);
  const [places, setPlaces] = useState<readonly Location[]>([]);

  const createEvent = (locationId: number, rows: readonly Location[]) => {
    setPlaces(rows);
    setEvent({ novel_id: props.novelId, metadata: JSON.stringify({ locations: [locationId] }) });
  };

  const saveEvent = async (saved: SavedRecord<TimelineEvent>) => {
    try {
      await storeSectionRecord(TIMELINE_SECTION, saved, props.novelId);
      setEvent(null);
      await props.onDataUpdate?.();
      showToast('Evento histórico añadido correctamente', 'success');
    } catch (error) {
      logFailure('Error saving timeline event from location', error);
      showToast('Error al guardar el evento histórico', 'error');
    }
  };

  return (
    <CreateTimelineEventContext.Provider value={createEvent}>
      <SectionListView definition={LOCATIONS_SECTION} props={props} />
      <TimelineEventSheet
        isOpen={event !== null}
        onClose={() => setEvent(null)}
        event={event}
        onSave={(saved) => void saveEvent(saved)}
        allNovels={props.allNovels}
        allLocations={places}
        allFactions={props.allFactions}
        allCharacters={props.allCharacters}
      />
    </CreateTimelineEventContext.Provider>
  );
}

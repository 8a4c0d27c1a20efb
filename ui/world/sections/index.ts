// The encyclopedia's sections, each a definition of the list-and-sheet pattern;
// locations and the timeline add their own views around it.

export { LOCATIONS_SECTION } from './locations/locationsSection';
export { LocationsList } from './locations/LocationsList';
export { TIMELINE_SECTION } from './timeline/timelineSection';
export { TimelineView } from './timeline/TimelineView';
export { ITEMS_SECTION } from './items/itemsSection';
export { FACTIONS_SECTION } from './factions/factionsSection';
export { MAGIC_SECTION } from './magic/magicSection';
export { CULTURE_SECTION } from './cultures/cultureSection';
export { BESTIARY_SECTION } from './bestiary/bestiarySection';

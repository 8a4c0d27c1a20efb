import { SectionListView, type EncyclopediaSectionProps } from '../../core';
import { FACTIONS_SECTION } from './factionsSection';

/** The factions section: the grid of the world's organisations and the faction sheet. */
export function FactionsList(props: EncyclopediaSectionProps) {
  return <SectionListView definition={FACTIONS_SECTION} props={props} />;
}

import type { EncyclopediaSectionProps } from '../../core';
import { SectionListView } from '../../core';
import { BESTIARY_SECTION } from './bestiarySection';

/** The bestiary and flora section: the searchable grid and the entry sheet. */
export function BestiaryList(props: EncyclopediaSectionProps) {
  return <SectionListView definition={BESTIARY_SECTION} props={props} />;
}

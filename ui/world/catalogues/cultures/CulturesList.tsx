import type { EncyclopediaSectionProps } from '../../core';
import { SectionListView } from '../../core';
import { CULTURE_SECTION } from './cultureSection';

/** The cultures section: the searchable grid and the culture sheet. */
export function CulturesList(props: EncyclopediaSectionProps) {
  return <SectionListView definition={CULTURE_SECTION} props={props} />;
}

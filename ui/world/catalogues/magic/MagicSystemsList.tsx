import type { EncyclopediaSectionProps } from '../../core';
import { SectionListView } from '../../core';
import { MAGIC_SECTION } from './magicSection';

/** The magic systems section: the searchable grid and the system sheet. */
export function MagicSystemsList(props: EncyclopediaSectionProps) {
  return <SectionListView definition={MAGIC_SECTION} props={props} />;
}

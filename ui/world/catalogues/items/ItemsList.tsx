import { SectionListView, type EncyclopediaSectionProps } from '../../core';
import { ITEMS_SECTION } from './itemsSection';

/** The items section: the grid of the world's objects and the item sheet. */
export function ItemsList(props: EncyclopediaSectionProps) {
  return <SectionListView definition={ITEMS_SECTION} props={props} />;
}

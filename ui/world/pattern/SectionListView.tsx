import { memo, useCallback, useEffect, useState } from 'react';
import type { ListedRow } from '../../data/tables/sagaRows';
import { VirtualGrid } from '../../shared/virtual';
import { EncyclopediaSheet } from './EncyclopediaSheet';
import { CardEntrance, SectionEmpty, SectionHeader, SectionSearch } from './SectionParts';
import type { EncyclopediaSectionProps, SectionDefinition, SectionRow } from './types';
import { useEncyclopediaSection } from './useEncyclopediaSection';
import { useListedRecord } from './useListedRecord';

/** Up to this many cards (more than a large screen shows) the grid is drawn whole. */
const DRAW_WHOLE_UP_TO = 24;
/** In a longer grid only the first cards stagger their entrance; later ones enter as they scroll in. */
const STAGGERED = 12;
/** Seconds between the entrances of two cards. */
const STAGGER = 0.03;

interface SectionCellProps<R extends SectionRow, M extends object> {
  definition: SectionDefinition<R, M>;
  row: ListedRow<R>;
  index: number;
  /** How a card entering now enters (see CardEntrance); asked once, when the cell is first drawn. */
  entranceOf: (id: number, index: number) => number | null;
  /** The first cell of a drawn row is measured (see CellMeasure). */
  measureRef?: (element: Element | null) => void;
  measureIndex?: number;
  onShown: (id: number) => void;
  onEdit: (record: R) => void;
  onDelete: (id: number) => void;
  rows: readonly R[];
  props: EncyclopediaSectionProps;
}

/** One card of the grid, with its picture read when the list left it out. */
function SectionCellView<R extends SectionRow, M extends object>({
  definition,
  row,
  index,
  entranceOf,
  measureRef,
  measureIndex,
  onShown,
  onEdit,
  onDelete,
  rows,
  props,
}: SectionCellProps<R, M>) {
  const record = useListedRecord(definition.rows, row);
  const { Card } = definition.list;
  const [entrance] = useState(() => entranceOf(row.id, index));
  useEffect(() => onShown(row.id), [onShown, row.id]);
  return (
    <div className="grid" ref={measureRef} data-index={measureIndex}>
      <CardEntrance.Provider value={entrance}>
        <Card record={record} index={index} onEdit={onEdit} onDelete={onDelete} rows={rows} props={props} />
      </CardEntrance.Provider>
    </div>
  );
}

// A cell whose props are unchanged (its row, place and functions) is not drawn again.
const SectionCell = memo(SectionCellView) as typeof SectionCellView;

interface SectionListViewProps<R extends SectionRow, M extends object> {
  definition: SectionDefinition<R, M>;
  props: EncyclopediaSectionProps;
}

/**
 * A section's list view: header, search beside the section's figures, the
 * grid of cards and the sheet. A long grid draws only the rows near the screen.
 */
export function SectionListView<R extends SectionRow, M extends object>({
  definition,
  props,
}: SectionListViewProps<R, M>) {
  const section = useEncyclopediaSection(definition, props);
  const { list } = definition;
  const { Stats } = list;
  const { shown } = section;

  // A card already shown on this visit comes back without its entrance.
  const [shownBefore] = useState(() => new Set<number>());
  const markShown = useCallback((id: number) => void shownBefore.add(id), [shownBefore]);
  const long = shown.length > DRAW_WHOLE_UP_TO;
  const entranceOf = useCallback(
    (id: number, index: number) => {
      if (!long) return Math.min(index, STAGGERED) * STAGGER;
      if (shownBefore.has(id)) return null;
      return index < STAGGERED ? index * STAGGER : 0;
    },
    [long, shownBefore],
  );

  return (
    <div className="@container mx-auto flex max-w-7xl flex-col gap-8">
      <SectionHeader
        title={list.title}
        subtitle={list.subtitle}
        onBack={props.onBack}
        newButton={list.newButton}
        onNew={section.openNew}
        accent={list.accent}
      />
      <div className="flex flex-wrap items-stretch gap-4">
        <SectionSearch value={section.search} onChange={section.setSearch} placeholder={list.searchPlaceholder} />
        {Stats && <Stats rows={section.rows} props={props} />}
      </div>
      {shown.length > 0 ? (
        <VirtualGrid
          className="grid grid-cols-1 gap-6 @lg:grid-cols-2 @4xl:grid-cols-3 @6xl:grid-cols-4"
          rowGap={24}
          estimateRowHeight={440}
          drawWholeUpTo={DRAW_WHOLE_UP_TO}
          count={shown.length}
          renderCell={(index, measure) => {
            const row = shown[index] as ListedRow<R>;
            return (
              <SectionCell
                key={row.id}
                definition={definition}
                row={row}
                index={index}
                entranceOf={entranceOf}
                measureRef={measure?.ref}
                measureIndex={measure?.['data-index']}
                onShown={markShown}
                onEdit={section.openEdit}
                onDelete={section.requestDelete}
                rows={section.rows}
                props={props}
              />
            );
          }}
        />
      ) : (
        <SectionEmpty icon={list.emptyIcon} text={list.emptyText} />
      )}
      <EncyclopediaSheet definition={definition} props={props} rows={section.rows} {...section.sheet} />
    </div>
  );
}

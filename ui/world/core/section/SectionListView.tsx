import { EncyclopediaSheet } from './EncyclopediaSheet';
import { SectionEmpty, SectionHeader, SectionSearch } from './SectionParts';
import type { EncyclopediaSectionProps, SectionDefinition, SectionRow } from './types';
import { useEncyclopediaSection } from './useEncyclopediaSection';

interface SectionListViewProps<R extends SectionRow, M extends object> {
  definition: SectionDefinition<R, M>;
  props: EncyclopediaSectionProps;
}

/** A section's list view: header, search beside the section's figures, the grid of cards and the sheet. */
export function SectionListView<R extends SectionRow, M extends object>({
  definition,
  props,
}: SectionListViewProps<R, M>) {
  const section = useEncyclopediaSection(definition, props);
  const { list } = definition;
  const { Card, Stats } = list;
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
      {section.shown.length > 0 ? (
        <div className="grid grid-cols-1 gap-6 @lg:grid-cols-2 @4xl:grid-cols-3 @6xl:grid-cols-4">
          {section.shown.map((row, index) => (
            <Card
              key={row.id}
              record={row}
              index={index}
              onEdit={section.openEdit}
              onDelete={section.requestDelete}
              rows={section.rows}
              props={props}
            />
          ))}
        </div>
      ) : (
        <SectionEmpty icon={list.emptyIcon} text={list.emptyText} />
      )}
      <EncyclopediaSheet definition={definition} props={props} rows={section.rows} {...section.sheet} />
    </div>
  );
}

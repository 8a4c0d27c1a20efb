// Parts several sections' definitions share: the type selector under
// the sheet's name and the record an analysis is sent.

import type { SectionRow, SheetContext } from '.';
import { ChoiceField, HEADER_SELECT } from '../../sheets';

/** The selector of a record's type (stored in the given column) under the sheet's name. */
export function typeSelector<R extends SectionRow, M extends object>(
  label: string,
  options: readonly string[],
  column: keyof R & string,
) {
  return ({ record, setRecord }: SheetContext<R, M>) => (
    <ChoiceField
      label={label}
      options={options}
      value={record[column] as string | null | undefined}
      onChange={(value) => setRecord({ [column]: value } as Partial<R>)}
      className={HEADER_SELECT}
    />
  );
}

/** The record sent for analysis: its name, type and description, and the metadata with the saga's novels. */
export const sagaAnalysisRecord = ({
  record,
  metadata,
  sagaList,
}: {
  record: { name?: string | null; type?: string | null; description?: string | null };
  metadata: object;
  sagaList: number[];
}) => ({
  name: record.name,
  type: record.type,
  description: record.description,
  metadata: { ...metadata, secondary_novels: sagaList },
});

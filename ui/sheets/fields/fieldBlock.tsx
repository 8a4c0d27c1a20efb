// The fields of a catalogue sheet described as data: a block names the metadata
// group its fields are kept in and, for each field, its key, label and
// placeholder; a field with rows is a text area, one with options a selector,
// any other a one-line text.

import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { SheetTextField } from './SheetTextField';
import { AreaField, Choice, FieldCard } from './fields';
import { setInGroup } from './groupField';

export interface FieldSpec<K extends string = string> {
  key: K;
  label: string;
  placeholder?: string;
  /** A text area of this many rows. */
  rows?: number;
  /** A selector over these texts. */
  options?: readonly string[];
}

export interface FieldBlock<M, G extends keyof M> {
  group: G;
  fields: readonly FieldSpec<keyof M[G] & string>[];
  /** Two columns from the medium width on (true), or the grid's own classes. */
  grid?: true | string;
  /** The card's heading. */
  title?: string;
  icon?: LucideIcon;
}

/** What a block reads from the sheet. */
interface BlockContext<M> {
  metadata: M;
  setMetadata: (update: (metadata: M) => M) => void;
  color: string;
}

interface FieldsProps<K extends string> {
  fields: readonly FieldSpec<K>[];
  values: { readonly [key in K]?: unknown };
  set: (key: K) => (value: string) => void;
  color: string;
  /** The classes of a grid around the fields. */
  grid?: string;
  /** Drawn after the fields (inside the grid of a grid block). */
  children?: ReactNode;
}

const FIELD_GRID = 'grid grid-cols-1 gap-5 md:grid-cols-2';

/** A list of fields over one object of values. */
export function Fields<K extends string>({ fields, values, set, color, grid, children }: FieldsProps<K>) {
  const drawn = fields.map((field) => {
    const value = values[field.key] as string | null | undefined;
    if (field.options)
      return (
        <Choice key={field.key} label={field.label} options={field.options} value={value} onChange={set(field.key)} />
      );
    if (field.rows)
      return (
        <AreaField
          key={field.key}
          label={field.label}
          rows={field.rows}
          color={color}
          value={value}
          placeholder={field.placeholder}
          onChange={set(field.key)}
        />
      );
    return (
      <SheetTextField
        key={field.key}
        label={field.label}
        value={value}
        placeholder={field.placeholder}
        onChange={set(field.key)}
      />
    );
  });
  return grid ? (
    <div className={grid}>
      {drawn}
      {children}
    </div>
  ) : (
    <>
      {drawn}
      {children}
    </>
  );
}

/** The fields of a block, kept in their metadata group. */
export function GroupFields<M, G extends keyof M>({
  context,
  block,
  children,
}: {
  context: BlockContext<M>;
  block: FieldBlock<M, G>;
  children?: ReactNode;
}) {
  return (
    <Fields
      fields={block.fields}
      values={context.metadata[block.group] as { readonly [key in keyof M[G] & string]?: unknown }}
      set={setInGroup<M, G>(context, block.group)}
      color={context.color}
      grid={block.grid === true ? FIELD_GRID : block.grid}
    >
      {children}
    </Fields>
  );
}

/** A block in its own card, under the block's heading. */
export function BlockCard<M, G extends keyof M>(props: {
  context: BlockContext<M>;
  block: FieldBlock<M, G>;
  children?: ReactNode;
}) {
  const { block, context } = props;
  return (
    <FieldCard title={block.title} icon={block.icon} color={context.color}>
      <GroupFields {...props} />
    </FieldCard>
  );
}

interface DescriptionContext {
  record: { description?: string | null };
  setRecord: (patch: { description: string }) => void;
  color: string;
}

interface DescriptionProps {
  label: string;
  rows: number;
  placeholder: string;
}

/** The record's description as a labelled text area. */
export function DescriptionField({ context, ...field }: DescriptionProps & { context: DescriptionContext }) {
  return (
    <AreaField
      {...field}
      color={context.color}
      value={context.record.description}
      onChange={(description) => context.setRecord({ description })}
    />
  );
}

/** The sheet's picture, with its caption, beside a card holding the record's description. */
export function PictureAndDescription({
  context,
  caption,
  ...field
}: DescriptionProps & {
  context: DescriptionContext & { picture: (options: { emptyLabel: string; caption: string }) => ReactNode };
  caption: string;
}) {
  return (
    <div className="grid grid-cols-1 gap-6 xl:grid-cols-[20rem_1fr]">
      {context.picture({ emptyLabel: 'Subir imagen', caption })}
      <FieldCard color={context.color}>
        <DescriptionField context={context} {...field} />
      </FieldCard>
    </div>
  );
}

import type { LucideIcon } from 'lucide-react';
import { SagaAssignmentPanel } from '../../sheets';
import type { SheetContext, SectionRow } from './types';

interface SectionSagaPanelProps<R extends SectionRow, M extends object> {
  context: SheetContext<R, M>;
  title: string;
  icon?: LucideIcon;
  description?: string;
  hue?: 'blue' | 'purple';
}

/** The saga panel of an encyclopedia sheet: the record's home novel "(ORIGINAL)" and its linked novels. */
export function SectionSagaPanel<R extends SectionRow, M extends object>({
  context,
  title,
  icon,
  description,
  hue,
}: SectionSagaPanelProps<R, M>) {
  return (
    <SagaAssignmentPanel
      title={title}
      icon={icon}
      description={description}
      homeMarker="(ORIGINAL)"
      novels={context.props.allNovels}
      homeNovelId={context.record.novel_id}
      sagaList={context.sagaList}
      onHomeNovelChange={context.setHome}
      onSagaListChange={context.setSagaList}
      hue={hue}
    />
  );
}

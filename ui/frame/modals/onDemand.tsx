import { lazy } from 'react';
import { OnceOpened } from '../../shared/OnceOpened';
import type { CreateNovelModalProps } from './CreateNovelModal';
import type { DailyGoalModalProps } from './DailyGoalModal';
import type { PromptModalProps } from './PromptModal';

// Dialogs that no page shows at start: their code is fetched when first opened.
const CreateNovelDialog = lazy(() =>
  import('./CreateNovelModal').then((module) => ({ default: module.CreateNovelModal })),
);
const DailyGoalDialog = lazy(() => import('./DailyGoalModal').then((module) => ({ default: module.DailyGoalModal })));
const PromptDialog = lazy(() => import('./PromptModal').then((module) => ({ default: module.PromptModal })));

export function CreateNovelModal(props: CreateNovelModalProps) {
  return (
    <OnceOpened open={props.isOpen}>
      <CreateNovelDialog {...props} />
    </OnceOpened>
  );
}

export function DailyGoalModal(props: DailyGoalModalProps) {
  return (
    <OnceOpened open={props.isOpen}>
      <DailyGoalDialog {...props} />
    </OnceOpened>
  );
}

export function PromptModal(props: PromptModalProps) {
  return (
    <OnceOpened open={props.isOpen}>
      <PromptDialog {...props} />
    </OnceOpened>
  );
}

import { lazy, Suspense, useState, type ReactNode } from 'react';
import type { CreateNovelModalProps } from './CreateNovelModal';
import type { DailyGoalModalProps } from './DailyGoalModal';
import type { PromptModalProps } from './PromptModal';

/**
 * Renders a dialog whose code is loaded on demand: nothing until it is first
 * opened, then the dialog for good (so that it can animate its closing).
 */
function OnceOpened({ open, children }: { open: boolean; children: ReactNode }) {
  const [opened, setOpened] = useState(open);
  if (open && !opened) setOpened(true);
  return opened ? <Suspense fallback={null}>{children}</Suspense> : null;
}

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

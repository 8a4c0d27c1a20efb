// What the rest of the pages use from the application frame.

export { AppLayout } from './layout/AppLayout';
export { PageBoundary, WindowBoundary } from './layout/PageBoundary';
export { PageLoading, PageSuspense } from './layout/PageLoading';
export { RootLayout } from './layout/RootLayout';
export { useScrollOnNavigation } from './layout/useScrollOnNavigation';
export { default as NotFoundPage } from './pages/NotFoundPage';
export { default as PagePlaceholder } from './pages/PagePlaceholder';

export { APP_THEMES, getThemeById, type Theme, type ThemeId } from './theme/themes';
export { useTheme } from './theme/useTheme';

export type { AppNotification, NotificationType } from './notifications/types';
export { useNotifications } from './notifications/useNotifications';

export { ConfirmationModal } from './modals/ConfirmationModal';
export { ModalProvider } from './modals/ModalProvider';
export { CreateNovelModal, DailyGoalModal, PromptModal } from './modals/onDemand';
export { Toast } from './modals/Toast';
export type { ConfirmationOptions, ConfirmationType, NovelDraft, PromptOptions, ToastType } from './modals/types';
export { useModals } from './modals/useModals';

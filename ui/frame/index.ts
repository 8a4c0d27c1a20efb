// What the pages use from the application frame.

export { AppLayout } from './layout/AppLayout';
export { PageLoading, PageSuspense } from './layout/PageLoading';
export { RootLayout } from './layout/RootLayout';

export { APP_THEMES, getThemeById, type Theme, type ThemeId } from './theme/themes';
export { useTheme } from './theme/useTheme';

export type { AppNotification, NotificationType } from './notifications/types';
export { useNotifications } from './notifications/useNotifications';

export { ConfirmationModal } from './modals/ConfirmationModal';
export { CreateNovelModal } from './modals/CreateNovelModal';
export { DailyGoalModal } from './modals/DailyGoalModal';
export { PromptModal } from './modals/PromptModal';
export { Toast } from './modals/Toast';
export type { ConfirmationOptions, ConfirmationType, NovelDraft, PromptOptions, ToastType } from './modals/types';
export { useModals } from './modals/useModals';

export { dataUrlExtension } from './images/dataUrl';
export { LocalImage } from './images/LocalImage';
export {
  saveCharacterImage,
  saveFactionImage,
  saveItemImage,
  saveLocationImage,
  saveNovelCover,
  saveUserAvatar,
} from './images/pictureStore';
export { useLocalImage } from './images/useLocalImage';

export { documentDir, join } from './host/paths';
export { exists, mkdir, readFile, writeFile } from './host/files';
export { getVersion, openExternal } from './host/app';

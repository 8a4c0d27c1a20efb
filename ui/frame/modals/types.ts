import type { LucideIcon } from 'lucide-react';

export type ToastType = 'success' | 'error' | 'warning' | 'info';

export interface ToastMessage {
  id: string;
  message: string;
  type: ToastType;
  duration: number;
}

/** 'danger', 'warning' and 'success' have their own colour and icon; any other value (such as 'info') shows the brand colour. */
export type ConfirmationType = 'danger' | 'warning' | 'success' | (string & {});

export interface ConfirmationOptions {
  title: string;
  message: string;
  onConfirm: () => void;
  type?: ConfirmationType;
  confirmText?: string;
  cancelText?: string;
}

export interface PromptOptions {
  title: string;
  description?: string;
  placeholder?: string;
  defaultValue?: string;
  confirmText?: string;
  cancelText?: string;
  icon?: LucideIcon;
  showColorOptions?: boolean;
  onConfirm?: (value: string) => void;
  onConfirmWithColor?: (value: string, color: string) => void;
}

/** What the create-novel dialog hands back. */
export interface NovelDraft {
  title: string;
  description: string;
  /** A picked file's data URL, a typed address, or empty. */
  image: string;
  /** Labels in the order they were switched on. */
  categories: string[];
  tags: string[];
  isSaga: boolean;
  sagaName: string;
  /** The saga name when isSaga is on (even when empty), else null. */
  saga: string | null;
}

export interface ModalsContextValue {
  openCreateNovelModal: (onCreated?: () => void) => void;
  openConfirmation: (options: ConfirmationOptions) => void;
  openDailyGoalModal: (currentGoal: number, onSave: (goal: number) => void) => void;
  openPrompt: (options: PromptOptions) => void;
  showToast: (message: string, type?: ToastType, duration?: number) => void;
}

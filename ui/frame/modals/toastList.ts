import type { ToastMessage, ToastType } from './types';

/** The time in milliseconds followed by a random fraction: unique within the page. */
function newToastId(): string {
  return `${Date.now()}${Math.random()}`;
}

/** The list with a new toast at the end, or the same list when a toast with that exact text is showing. */
export function withToast(
  list: readonly ToastMessage[],
  message: string,
  type: ToastType,
  duration: number,
): ToastMessage[] {
  if (list.some((toast) => toast.message === message)) return list as ToastMessage[];
  return [...list, { id: newToastId(), message, type, duration }];
}

import { AnimatePresence } from 'motion/react';
import { Toast } from './Toast';
import type { ToastMessage } from './types';

interface ToastStackProps {
  toasts: readonly ToastMessage[];
  onClose: (id: string) => void;
}

/** The column of toasts near the top edge, oldest at the top; clicks pass through except on the cards. */
export function ToastStack({ toasts, onClose }: ToastStackProps) {
  return (
    <div className="pointer-events-none fixed top-8 left-1/2 z-100000 flex -translate-x-1/2 flex-col items-center gap-3">
      <AnimatePresence>
        {toasts.map((toast) => (
          <Toast key={toast.id} {...toast} onClose={onClose} />
        ))}
      </AnimatePresence>
    </div>
  );
}

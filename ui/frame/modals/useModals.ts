import { useContext } from 'react';
import { ModalContext } from './ModalContext';
import type { ModalsContextValue } from './types';

export function useModals(): ModalsContextValue {
  const value = useContext(ModalContext);
  if (!value) throw new Error('useModals must be used within a ModalProvider');
  return value;
}

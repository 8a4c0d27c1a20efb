import { createContext } from 'react';
import type { ModalsContextValue } from './types';

export const ModalContext = createContext<ModalsContextValue | null>(null);

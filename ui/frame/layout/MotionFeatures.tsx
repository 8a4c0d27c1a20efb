import { LazyMotion } from 'motion/react';
import type { ReactNode } from 'react';

/**
 * The animation features every animated element of the pages uses (enter,
 * exit, hover and tap). The elements are the light m components; only these
 * features are bundled, not the whole animation library.
 */
const loadFeatures = () => import('./motionFeatureSet').then((module) => module.default);

export function MotionFeatures({ children }: { children: ReactNode }) {
  return (
    <LazyMotion features={loadFeatures} strict>
      {children}
    </LazyMotion>
  );
}

import { Suspense, type ReactNode } from 'react';

/** The spinner shown while a page (or its code) gets ready. */
export function PageLoading() {
  return (
    <div role="status" aria-label="Cargando" className="loading-late flex h-[60vh] items-center justify-center">
      <div className="size-12 animate-spin rounded-full border-t-2 border-brand" />
    </div>
  );
}

/** Suspense boundary of a page: the spinner until its code and its first reads are ready. */
export function PageSuspense({ children }: { children: ReactNode }) {
  return <Suspense fallback={<PageLoading />}>{children}</Suspense>;
}

import { useEffect } from 'react';
import pages from '../../pages.json';

/** Shown for any path the router cannot resolve. */
export default function NotFoundPage() {
  useEffect(() => {
    const previous = document.title;
    document.title = pages.notFoundTitle;
    return () => {
      document.title = previous;
    };
  }, []);

  return (
    <main className="flex min-h-screen flex-col items-center justify-center gap-2 p-8 text-center">
      <h1 className="text-2xl font-semibold">404</h1>
      <h2 className="text-sm">This page could not be found.</h2>
    </main>
  );
}

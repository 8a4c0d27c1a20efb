import type { ReactNode } from 'react';
import { preload } from 'react-dom';
import interLatin from '@fontsource-variable/inter/files/inter-latin-wght-normal.woff2?url';
import playfairLatin from '@fontsource-variable/playfair-display/files/playfair-display-latin-wght-normal.woff2?url';
import { ModalProvider } from '../modals/ModalProvider';
import { NotificationProvider } from '../notifications/NotificationProvider';
import { ThemeProvider } from '../theme/ThemeProvider';
import '../styles/global.css';

/** The document around every page: the three providers, the window background and the main region. */
export function RootLayout({ children }: { children: ReactNode }) {
  for (const font of [interLatin, playfairLatin]) {
    preload(font, { as: 'font', type: 'font/woff2', crossOrigin: 'anonymous' });
  }
  return (
    <ThemeProvider>
      <NotificationProvider>
        <ModalProvider>
          <div aria-hidden className="fixed inset-0 -z-10 bg-background" />
          <main className="min-h-screen">{children}</main>
        </ModalProvider>
      </NotificationProvider>
    </ThemeProvider>
  );
}

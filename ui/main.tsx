import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { BrowserRouter } from 'react-router';
import App, { preloadPage } from './App';
import { openDatabaseEarly } from './data/connection';
import { startSpellCheckingOnFirstField } from './data/host/spelling';
import { RootLayout, WindowBoundary } from './frame';
import { normalizePageAddress } from './routePath';

// The window opens "/index.html"; the router wants "/".
normalizePageAddress();
// The page's code and the database (which every page reads) are fetched and opened while the
// frame is drawn.
preloadPage(window.location.pathname);
openDatabaseEarly();
startSpellCheckingOnFirstField();

const container = document.getElementById('root');
if (!container) {
  throw new Error('Quillmere: #root element missing from the page');
}

createRoot(container).render(
  <StrictMode>
    <WindowBoundary>
      <BrowserRouter>
        <RootLayout>
          <App />
        </RootLayout>
      </BrowserRouter>
    </WindowBoundary>
  </StrictMode>,
);

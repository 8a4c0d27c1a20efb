import { Route, Routes } from 'react-router';
import NotFoundPage from './pages/NotFoundPage';
import PagePlaceholder from './pages/PagePlaceholder';

export default function App() {
  return (
    <Routes>
      <Route path="/" element={<PagePlaceholder title="Dashboard" />} />
      <Route path="/novelas" element={<PagePlaceholder title="Mis Novelas" />} />
      <Route path="/novelas/editor" element={<PagePlaceholder title="Editor de novela" />} />
      <Route path="/novela" element={<PagePlaceholder title="Novela" />} />
      <Route path="/personajes" element={<PagePlaceholder title="Personajes" />} />
      <Route path="/worldbuilding" element={<PagePlaceholder title="Worldbuilding" />} />
      <Route path="/settings" element={<PagePlaceholder title="Ajustes" />} />
      <Route path="*" element={<NotFoundPage />} />
    </Routes>
  );
}

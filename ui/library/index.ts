// The novel library (route /novelas).

export { default as NovelsPage } from './NovelsPage';

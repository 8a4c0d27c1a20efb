// The novel library (route /novelas).

export { default as NovelsPage } from './NovelsPage';
export { toSummary, type NovelSummary } from './novelSummary';
export { useNovelChanges } from './useNovelChanges';

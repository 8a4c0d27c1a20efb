// The novel overview page (route /novela?id=N).

export { default as NovelOverviewPage } from './NovelOverviewPage';

// The novel workspace (route /novelas/editor?id=N) and its writing session.

export { default as NovelWorkspacePage } from './NovelWorkspacePage';

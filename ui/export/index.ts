// What other features use from the export feature. The file writers themselves
// load only when an export runs.

export { backupDatabase, restoreDatabase } from './backup/backupArchive';
export { exportChapterFile, type ChapterFileKind } from './chapter/chapterExport';
export { downloadFailureMessage } from './common/download';
export { ExportModal, type ExportModalProps } from './dialog/ExportModal';
export type { ExportChapter, ExportFormat, ExportOptions, ExportPageSize } from './types';

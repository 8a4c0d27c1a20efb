// What other features use from the export feature.

export { backupDatabase, restoreDatabase } from './backup/backupArchive';

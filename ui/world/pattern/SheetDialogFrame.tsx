import { Save, X } from 'lucide-react';
import { m } from 'motion/react';
import { AccentButton, AccentTile, QuietButton } from './accent';
import { activeTab, type SheetFrameProps } from './frameProps';
import type { SectionRow } from './types';

/**
 * The centred-dialog frame of a sheet: an emblem with the title, the analysis
 * and a close button over one scrolling body (the section's only tab), and
 * "Cancelar" beside the save button at the foot.
 */
export function SheetDialogFrame<R extends SectionRow, M extends object>({
  definition,
  context,
  tab,
  onClose,
  onSave,
  analysisButton,
  analysisCard,
}: SheetFrameProps<R, M>) {
  const { sheet } = definition;
  const { color } = context;
  const subtitle = typeof sheet.subtitle === 'function' ? sheet.subtitle(context) : sheet.subtitle;
  return (
    <m.div
      className="fixed inset-0 z-[99999] flex items-center justify-center p-4"
      initial={{ opacity: 0 }}
      animate={{ opacity: 1 }}
      exit={{ opacity: 0 }}
      transition={{ duration: 0.2 }}
    >
      <div className="absolute inset-0 bg-black/70 backdrop-blur-sm" onClick={onClose} />
      <m.div
        role="dialog"
        aria-modal="true"
        aria-label={sheet.label}
        initial={{ scale: 0.95, y: 20 }}
        animate={{ scale: 1, y: 0 }}
        className="relative flex max-h-[90vh] w-full max-w-[42rem] flex-col overflow-hidden rounded-[2rem] border border-[#2b303b] bg-[#0f1114] text-slate-200 shadow-2xl"
      >
        <header className="flex shrink-0 items-center gap-4 border-b border-[#2b303b] px-6 py-5">
          <AccentTile icon={sheet.icon} color={color} />
          <div className="min-w-0 flex-1">
            <h2 className="truncate text-lg font-bold text-white">{sheet.dialogTitle ?? sheet.label}</h2>
            <p className="truncate text-[10px] font-black tracking-[0.2em] text-slate-500 uppercase">{subtitle}</p>
          </div>
          {analysisButton}
          <button
            type="button"
            aria-label="Cerrar"
            onClick={onClose}
            className="rounded-full p-2 text-slate-400 hover:bg-white/5 hover:text-white"
          >
            <X size={18} />
          </button>
        </header>
        <div className="flex min-h-0 flex-1 flex-col gap-6 overflow-y-auto p-6">
          {analysisCard}
          {activeTab(definition, tab)?.render(context)}
        </div>
        <footer className="flex shrink-0 justify-end gap-3 border-t border-[#2b303b] px-6 py-4">
          <QuietButton onClick={onClose}>Cancelar</QuietButton>
          <AccentButton color={color} onClick={onSave}>
            <Save size={16} />
            {sheet.saveButton}
          </AccentButton>
        </footer>
      </m.div>
    </m.div>
  );
}

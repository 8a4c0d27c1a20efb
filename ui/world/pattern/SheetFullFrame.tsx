import { Save } from 'lucide-react';
import { m } from 'motion/react';
import { SheetHeaderBar, SheetSideNav } from '../../sheets';
import { AccentButton, AccentTile } from './accent';
import { activeTab, type SheetFrameProps } from './frameProps';
import { SheetPicture } from './SheetPictureArea';
import type { SectionRow } from './types';

/**
 * The full-window frame of a sheet: a side column with the picture, the
 * record's project, the tabs and " VOLVER", and a header with the name, the
 * facts line, the analysis and the save button over the active tab.
 */
export function SheetFullFrame<R extends SectionRow, M extends object>({
  definition,
  context,
  tab,
  onTab,
  onClose,
  onSave,
  analysisButton,
  analysisCard,
}: SheetFrameProps<R, M>) {
  const { sheet, nameField } = definition;
  const { record, color, props } = context;
  const shownTab = activeTab(definition, tab);
  const home = props.allNovels.find((novel) => novel.id === record.novel_id);
  const subtitle = typeof sheet.subtitle === 'function' ? sheet.subtitle(context) : sheet.subtitle;
  const Icon = sheet.icon;
  const name = record[nameField];
  return (
    <m.div
      role="dialog"
      aria-modal="true"
      aria-label={sheet.label}
      className="fixed inset-0 z-[99999] flex bg-[#0b0c0f] text-slate-200"
      initial={{ opacity: 0 }}
      animate={{ opacity: 1 }}
      exit={{ opacity: 0 }}
      transition={{ duration: 0.2 }}
    >
      <SheetSideNav
        slideIn
        accent={color}
        picture={
          <SheetPicture
            image={record.image as string | null | undefined}
            icon={Icon}
            className="aspect-square w-full shrink-0 rounded-3xl border border-[#2b303b]"
          />
        }
        project={`${sheet.projectLabel ?? 'PROYECTO: '}${home ? home.title.toUpperCase() : sheet.projectFallback}`}
        subtitle={subtitle}
        caption={sheet.caption}
        tabs={sheet.tabs}
        activeTab={shownTab?.id}
        onTab={onTab}
        onBack={onClose}
      />
      <div className="flex min-w-0 flex-1 flex-col">
        <SheetHeaderBar
          actions={
            <>
              {analysisButton}
              <AccentButton color={color} onClick={onSave} className="text-xs font-black tracking-wider uppercase">
                <Save size={16} />
                {sheet.saveButton}
              </AccentButton>
            </>
          }
        >
          {sheet.headerPicture ? (
            <div className="w-12 shrink-0">
              {context.picture({ className: 'aspect-square rounded-2xl', emptyLabel: ' ' })}
            </div>
          ) : (
            <AccentTile icon={Icon} color={color} />
          )}
          <div className="flex min-w-0 flex-1 flex-col gap-1">
            <input
              aria-label={sheet.namePlaceholder}
              value={typeof name === 'string' ? name : ''}
              placeholder={sheet.namePlaceholder}
              onChange={(event) => context.setRecord({ [nameField]: event.target.value } as never)}
              className="w-full min-w-0 bg-transparent font-display text-2xl font-bold text-white outline-none placeholder:text-slate-700 lg:text-3xl"
            />
            {sheet.facts && (
              <div className="flex flex-wrap items-center gap-3 text-xs text-slate-500">{sheet.facts(context)}</div>
            )}
          </div>
        </SheetHeaderBar>
        <main className="min-h-0 flex-1 overflow-y-auto p-6 lg:p-10">
          <div className="flex flex-col gap-6">
            {shownTab?.id === sheet.tabs[0]?.id && analysisCard}
            {shownTab?.render(context)}
          </div>
        </main>
      </div>
    </m.div>
  );
}

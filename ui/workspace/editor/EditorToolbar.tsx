import { useEditorState, type Editor } from '@tiptap/react';
import {
  AlignCenter,
  AlignJustify,
  AlignLeft,
  AlignRight,
  Bold,
  BookPlus,
  Focus,
  Heading1,
  Heading2,
  Heading3,
  History,
  Italic,
  NotebookPen,
  Strikethrough,
  Underline,
  Users,
  type LucideIcon,
} from 'lucide-react';
import type { ReactNode } from 'react';
import { cn } from '../../shared/cn';
import { activeFormats } from './activeFormats';
import { ToggleButton } from './ToggleButton';
import { ELLIPSIS, insertLatinQuotes, insertText, LONG_DASH, selectedText } from './inserts';

export type EditorPanel = 'notebook' | 'history' | 'cast';

interface ToolbarProps {
  editor: Editor;
  panel: EditorPanel | null;
  onTogglePanel: (panel: EditorPanel) => void;
  focusMode: boolean;
  onToggleFocus: () => void;
  onAddLexicon?: (word: string) => void;
  /** Shown at the right end (the save state). */
  status: ReactNode;
}

function ToolButton(props: { title: string; active?: boolean; onClick: () => void; children: ReactNode }) {
  return (
    <ToggleButton
      {...props}
      keepSelection
      className="h-8 min-w-8 rounded-lg px-1.5 text-xs font-bold"
      activeClassName="bg-brand text-white"
    />
  );
}

const Divider = () => <div className="mx-1 h-5 w-px bg-white/10" />;

const icon = (Icon: LucideIcon) => <Icon size={16} />;

export function EditorToolbar({
  editor,
  panel,
  onTogglePanel,
  focusMode,
  onToggleFocus,
  onAddLexicon,
  status,
}: ToolbarProps) {
  const active = useEditorState({
    editor,
    selector: ({ editor: current }) => activeFormats(current.state),
  });
  const chain = () => editor.chain().focus();
  const marks: Array<[string, keyof typeof active, LucideIcon, () => void]> = [
    ['Negrita', 'bold', Bold, () => chain().toggleBold().run()],
    ['Cursiva', 'italic', Italic, () => chain().toggleItalic().run()],
    ['Subrayado', 'underline', Underline, () => chain().toggleUnderline().run()],
    ['Tachado', 'strike', Strikethrough, () => chain().toggleStrike().run()],
  ];
  const alignments: Array<[string, 'left' | 'center' | 'right' | 'justify', LucideIcon]> = [
    ['Alinear a la izquierda', 'left', AlignLeft],
    ['Centrar', 'center', AlignCenter],
    ['Alinear a la derecha', 'right', AlignRight],
    ['Justificar', 'justify', AlignJustify],
  ];
  const headings: Array<[string, 1 | 2 | 3, LucideIcon]> = [
    ['Título 1', 1, Heading1],
    ['Título 2', 2, Heading2],
    ['Título 3', 3, Heading3],
  ];

  return (
    <div
      data-testid="editor-toolbar"
      className={cn(
        'flex items-start gap-2 border-b border-white/5 px-4 py-2',
        focusMode && 'bg-transparent opacity-0 transition-opacity hover:bg-[#0a0a0a]/90 hover:opacity-100',
      )}
    >
      <div className="flex min-w-0 flex-1 flex-wrap items-center gap-0.5">
        {marks.map(([title, key, Icon, run]) => (
          <ToolButton key={title} title={title} active={active[key]} onClick={run}>
            {icon(Icon)}
          </ToolButton>
        ))}
        <Divider />
        {alignments.map(([title, align, Icon]) => (
          <ToolButton
            key={title}
            title={title}
            active={active[align]}
            onClick={() => chain().setTextAlign(align).run()}
          >
            {icon(Icon)}
          </ToolButton>
        ))}
        <Divider />
        {headings.map(([title, level, Icon]) => (
          <ToolButton
            key={title}
            title={title}
            active={active[`h${level}`]}
            onClick={() => chain().toggleHeading({ level }).run()}
          >
            {icon(Icon)}
          </ToolButton>
        ))}
        <Divider />
        {/* Shown only where the page takes lexicon words (the chapter sidebar's lexicon). */}
        {onAddLexicon && (
          <>
            <ToolButton
              title="Agregar selección al Lexicón"
              onClick={() => {
                const word = selectedText(editor);
                if (word) onAddLexicon(word);
              }}
            >
              {icon(BookPlus)}
            </ToolButton>
            <Divider />
          </>
        )}
        <ToolButton title="Insertar Guion Largo (—)" onClick={() => insertText(editor, LONG_DASH)}>
          ——
        </ToolButton>
        <ToolButton title="Insertar Comillas Latinas (« »)" onClick={() => insertLatinQuotes(editor)}>
          « »
        </ToolButton>
        <ToolButton title="Insertar Puntos Suspensivos (…)" onClick={() => insertText(editor, ELLIPSIS)}>
          ...
        </ToolButton>
        <Divider />
        <ToolButton
          title="Cuaderno de Ruta (Outline & Notas)"
          active={panel === 'notebook'}
          onClick={() => onTogglePanel('notebook')}
        >
          {icon(NotebookPen)}
        </ToolButton>
        <ToolButton
          title="Historial de Versiones"
          active={panel === 'history'}
          onClick={() => onTogglePanel('history')}
        >
          {icon(History)}
        </ToolButton>
        <ToolButton title="Modo Enfoque" active={focusMode} onClick={onToggleFocus}>
          {icon(Focus)}
        </ToolButton>
        <ToolButton title="Referencia Rápida" active={panel === 'cast'} onClick={() => onTogglePanel('cast')}>
          {icon(Users)}
        </ToolButton>
      </div>
      {/* Level with the first row of buttons. */}
      <div className="flex h-8 items-center">{status}</div>
    </div>
  );
}

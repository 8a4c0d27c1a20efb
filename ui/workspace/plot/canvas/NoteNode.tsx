import { Handle, Position, type NodeProps } from '@xyflow/react';
import { X } from 'lucide-react';
import { memo } from 'react';
import { cn } from '../../../shared/cn';
import type { NoteNode as Note } from '../model/types';
import { useBoardActions } from './boardActions';

const HANDLE = '!size-2.5 !border-2 !border-[#fbbf24] !bg-[#78350f]';

/** A yellow sticky note, slightly turned; its text is stored on every keystroke. */
export const NoteNode = memo(function NoteNode({ id, data, selected }: NodeProps<Note>) {
  const { updateNote, deleteNode } = useBoardActions();
  return (
    <div
      data-testid="plot-note"
      className={cn(
        'group relative flex min-h-[140px] w-[220px] flex-col rounded-sm bg-[#fbbf24] shadow-xl transition-transform',
        selected ? 'rotate-2 ring-2 ring-white/70' : '-rotate-1 hover:rotate-0',
      )}
    >
      <Handle type="target" position={Position.Top} id="top" className={HANDLE} />
      <div className="h-5 rounded-t-sm bg-[#d97706]/60" />
      <textarea
        value={typeof data.content === 'string' ? data.content : ''}
        placeholder="💡 Anota algo..."
        aria-label="Texto de la nota"
        onChange={(event) => updateNote(id, event.target.value)}
        className="nodrag nowheel flex-1 resize-none bg-transparent p-3 text-sm text-[#451a03] outline-none placeholder:text-[#451a03]/50"
      />
      <button
        type="button"
        aria-label="Eliminar nota"
        title="Eliminar nota"
        onClick={() => deleteNode(id)}
        className="nodrag absolute top-0.5 right-1 rounded p-0.5 text-[#451a03]/70 opacity-0 transition-opacity group-hover:opacity-100 hover:bg-black/10 focus:opacity-100"
      >
        <X size={14} />
      </button>
      <Handle type="source" position={Position.Bottom} id="bottom" className={HANDLE} />
    </div>
  );
});

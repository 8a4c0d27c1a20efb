import { Handle, Position, type NodeProps } from '@xyflow/react';
import { User, X } from 'lucide-react';
import { memo } from 'react';
import { useLocalImage } from '../../../shared/images/useLocalImage';
import type { TokenNode } from '../model/types';
import { useBoardActions } from './boardActions';

const HANDLE = '!size-2.5 !border-2 !border-[#0f1115] !bg-blue-400';
const SIDES = [
  ['top', Position.Top],
  ['right', Position.Right],
  ['bottom', Position.Bottom],
  ['left', Position.Left],
] as const;

/** A character token: a round badge with the character's picture, its name on hover. */
export const CharacterTokenNode = memo(function CharacterTokenNode({ id, data }: NodeProps<TokenNode>) {
  const { deleteNode } = useBoardActions();
  const picture = useLocalImage(data.image);
  return (
    <div data-testid="plot-token" className="group relative size-16">
      <div className="flex size-16 items-center justify-center overflow-hidden rounded-full border-4 border-blue-500 bg-blue-950 shadow-lg shadow-blue-500/30">
        {picture ? (
          <img src={picture} alt={data.name} className="pointer-events-none size-full object-cover" />
        ) : (
          <User size={28} className="text-blue-300" />
        )}
      </div>
      {SIDES.map(([side, position]) => (
        <Handle key={side} type="source" position={position} id={side} className={HANDLE} />
      ))}
      <span className="pointer-events-none absolute top-full left-1/2 mt-2 -translate-x-1/2 rounded-md bg-blue-600 px-2 py-0.5 text-[11px] font-bold whitespace-nowrap text-white opacity-0 transition-opacity group-hover:opacity-100">
        {data.name}
      </span>
      <button
        type="button"
        aria-label="Eliminar personaje del tablero"
        title="Eliminar"
        onClick={() => deleteNode(id)}
        className="nodrag absolute -top-1 -right-1 rounded-full bg-red-500 p-0.5 text-white opacity-0 transition-opacity group-hover:opacity-100 focus:opacity-100"
      >
        <X size={12} />
      </button>
    </div>
  );
});

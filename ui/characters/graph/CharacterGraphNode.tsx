import { Handle, Position, type Node, type NodeHandle, type NodeProps } from '@xyflow/react';
import { Globe, MapPin, Package, Sparkles, User, Users, type LucideIcon } from 'lucide-react';
import { memo } from 'react';
import { cn } from '../../shared/cn';
import { useLocalImage } from '../../shared/images/useLocalImage';
import type { GraphNodeData } from './relationshipModel';

export const GRAPH_NODE_ICONS: Readonly<Record<string, LucideIcon>> = {
  character: User,
  location: MapPin,
  item: Package,
  faction: Globe,
  magic: Sparkles,
  culture: Users,
};

// Every node has one fixed box (the tile, the gap and the name chip) with its handles at the middle
// of its top and bottom edges: the canvas is told them, so it can draw the edges of nodes it has not
// drawn (it draws only what is in view) and fit the view without first drawing and measuring them all.
const WIDTH = 140;
const HEIGHT = 114;
const HANDLE = 12;
const handleAt = (type: NodeHandle['type'], position: Position, y: number): NodeHandle => ({
  type,
  position,
  x: (WIDTH - HANDLE) / 2,
  y,
  width: HANDLE,
  height: HANDLE,
});
const MEASURED = { width: WIDTH, height: HEIGHT };
const CURRENT_HANDLES = [handleAt('source', Position.Bottom, HEIGHT - HANDLE / 2)];
const OTHER_HANDLES = [handleAt('target', Position.Top, -HANDLE / 2), ...CURRENT_HANDLES];

/** The node with the size and handles it is drawn with. */
export const withDrawnBox = <N extends Node<GraphNodeData>>(node: N): N => ({
  ...node,
  measured: MEASURED,
  handles: node.data.isCurrent ? CURRENT_HANDLES : OTHER_HANDLES,
});

/** A character (or other entry) of the graph: its picture or icon, its name under it, and its handles. */
export const CharacterGraphNode = memo(function CharacterGraphNode({ data }: NodeProps<Node<GraphNodeData>>) {
  const url = useLocalImage(data.image);
  const Icon = GRAPH_NODE_ICONS[data.type] ?? User;
  const round = data.type === 'character' ? 'rounded-full' : 'rounded-2xl';
  return (
    <div
      data-testid="graph-node"
      data-current={data.isCurrent}
      className="flex h-[114px] w-[140px] flex-col items-center gap-2"
    >
      {!data.isCurrent && (
        <Handle type="target" position={Position.Top} className="!size-3 !border-2 !border-[#0b0c0f] !bg-blue-500" />
      )}
      <div
        className={cn(
          'size-20 p-[3px]',
          round,
          data.isCurrent
            ? 'bg-gradient-to-br from-blue-500 to-cyan-400 shadow-[0_0_24px_rgba(59,130,246,0.6)]'
            : 'bg-slate-600',
        )}
      >
        <div className={cn('flex size-full items-center justify-center overflow-hidden bg-[#14161a]', round)}>
          {url ? (
            <img src={url} alt={data.label} className="pointer-events-none size-full object-cover" />
          ) : (
            <Icon size={30} className="text-slate-400" />
          )}
        </div>
      </div>
      <span
        className={cn(
          'max-w-full truncate rounded-full border px-3 py-1 text-xs font-bold',
          data.isCurrent
            ? 'border-blue-500/50 bg-blue-500/20 text-blue-200'
            : 'border-white/10 bg-[#16181d] text-slate-200',
        )}
      >
        {data.label}
      </span>
      <Handle
        type="source"
        position={Position.Bottom}
        className="!size-3 !border-2 !border-[#0b0c0f] !bg-emerald-500"
      />
    </div>
  );
});

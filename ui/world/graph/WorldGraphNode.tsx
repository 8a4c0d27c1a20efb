import { Handle, Position, type NodeProps } from '@xyflow/react';
import { memo } from 'react';
import { cn } from '../../shared/cn';
import type { WorldNode } from './graphModel';

/** An entry of the world: its kind's icon, kind label and name, with a link handle on each side; 220 x 80. */
export const WorldGraphNode = memo(function WorldGraphNode({ data }: NodeProps<WorldNode>) {
  const Icon = data.icon;
  return (
    <div
      data-testid="world-node"
      className={cn(
        'group flex size-full items-center gap-3 rounded-2xl border-2 bg-[#14161a] px-4 py-3 shadow-xl transition-all duration-300 hover:-translate-y-0.5',
        data.isDimmed && 'scale-95 opacity-20 blur-[1px] grayscale',
      )}
      style={{ borderColor: data.borderColor }}
    >
      <Handle
        type="target"
        position={Position.Left}
        className="!size-3 !border-2 !border-[#14161a] !bg-blue-500 opacity-30 transition-opacity group-hover:opacity-100"
      />
      <span
        className="flex size-10 shrink-0 items-center justify-center rounded-xl"
        style={{ color: data.iconColor, backgroundColor: data.iconBg }}
      >
        <Icon size={18} />
      </span>
      <span className="min-w-0 flex-1">
        <span className="block text-[9px] font-black tracking-[0.2em] text-slate-500 uppercase">{data.labelType}</span>
        <span title={data.label} className="block max-w-[150px] truncate text-sm font-bold text-white">
          {data.label}
        </span>
      </span>
      <Handle
        type="source"
        position={Position.Right}
        className="!size-3 !border-2 !border-[#14161a] !bg-emerald-500 opacity-30 transition-opacity group-hover:opacity-100"
      />
    </div>
  );
});

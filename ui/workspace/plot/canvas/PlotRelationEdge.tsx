import { BaseEdge, EdgeLabelRenderer, getBezierPath, type EdgeProps } from '@xyflow/react';
import { X } from 'lucide-react';
import { memo, useState } from 'react';
import { cn } from '../../../shared/cn';
import { RELATION_COLOR, relationColor } from '../model/relations';
import type { CanvasEdge } from '../model/types';
import { useBoardActions } from './boardActions';

/** A relation: a bezier curve in its colour, its label in a pill at the middle, a delete button on hover. */
export const PlotRelationEdge = memo(function PlotRelationEdge(props: EdgeProps<CanvasEdge>) {
  const { id, data, label, markerEnd } = props;
  const { deleteRelation } = useBoardActions();
  const [hovered, setHovered] = useState(false);
  const [path, labelX, labelY] = getBezierPath(props);
  const highlighted = data?.highlighted === true;
  const text = typeof label === 'string' ? label : '';
  const hover = { onMouseEnter: () => setHovered(true), onMouseLeave: () => setHovered(false) };
  return (
    <>
      <BaseEdge
        id={id}
        path={path}
        markerEnd={markerEnd}
        style={
          highlighted
            ? { stroke: RELATION_COLOR, strokeWidth: 4, opacity: 1, filter: `drop-shadow(0 0 8px ${RELATION_COLOR}50)` }
            : { stroke: relationColor(data), strokeWidth: 2, opacity: 0.4 }
        }
      />
      <path d={path} fill="none" stroke="transparent" strokeWidth={20} style={{ pointerEvents: 'stroke' }} {...hover} />
      <EdgeLabelRenderer>
        <div
          data-testid="plot-relation"
          data-highlighted={highlighted ? 'true' : 'false'}
          className="nodrag nopan absolute flex min-h-6 min-w-6 flex-col items-center gap-1"
          style={{ transform: `translate(-50%, -12px) translate(${labelX}px, ${labelY}px)`, pointerEvents: 'all' }}
          {...hover}
        >
          {text !== '' ? (
            <span
              className={cn(
                'rounded-full border px-2.5 py-0.5 text-[11px] font-semibold whitespace-nowrap shadow-lg',
                highlighted ? 'border-brand bg-brand text-white' : 'border-white/10 bg-[#16181d] text-text-primary/80',
              )}
            >
              {text}
            </span>
          ) : null}
          <button
            type="button"
            aria-label="Eliminar conexión"
            title="Eliminar conexión"
            onClick={() => deleteRelation(id)}
            className={cn(
              'rounded-full bg-red-500 p-0.5 text-white shadow transition-opacity focus:opacity-100',
              hovered ? 'opacity-100' : 'pointer-events-none opacity-0',
            )}
          >
            <X size={11} />
          </button>
        </div>
      </EdgeLabelRenderer>
    </>
  );
});

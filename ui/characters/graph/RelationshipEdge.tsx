import { BaseEdge, EdgeLabelRenderer, getBezierPath, type Edge, type EdgeProps } from '@xyflow/react';
import { Trash2 } from 'lucide-react';
import { memo } from 'react';
import { useGraphActions } from './graphActions';
import type { GraphEdgeData } from './relationshipModel';

/** A relationship: a curve in the type's colour with an arrow, its type in a chip at the middle. */
export const RelationshipEdge = memo(function RelationshipEdge(props: EdgeProps<Edge<GraphEdgeData>>) {
  const { id, data, style, markerEnd } = props;
  const { edit, remove } = useGraphActions();
  const [path, labelX, labelY] = getBezierPath(props);
  if (!data) return null;
  return (
    <>
      <BaseEdge id={id} path={path} style={style} markerEnd={markerEnd} />
      <EdgeLabelRenderer>
        <div
          className="nodrag nopan absolute flex h-10 w-[140px] items-center justify-center"
          style={{
            transform: `translate(-50%, -50%) translate(${labelX}px, ${labelY}px)`,
            pointerEvents: 'all',
            opacity: style?.opacity,
            transition: 'opacity 0.3s',
          }}
        >
          <div
            data-testid="relationship-label"
            className="group flex items-center gap-1 rounded-full border border-white/10 bg-[#16181d] py-1 pr-1 pl-3 shadow-lg"
            style={{ borderColor: style?.stroke }}
          >
            <button
              type="button"
              title="Editar relación"
              onClick={() => edit(data)}
              className="text-[11px] font-bold whitespace-nowrap text-slate-200 hover:text-white"
            >
              {data.label}
            </button>
            <button
              type="button"
              aria-label={`Eliminar relación ${data.label}`}
              title="Eliminar relación"
              onClick={() => remove(data)}
              className="rounded-full p-1 text-slate-500 transition-colors hover:bg-red-500/20 hover:text-red-400"
            >
              <Trash2 size={11} />
            </button>
          </div>
        </div>
      </EdgeLabelRenderer>
    </>
  );
});

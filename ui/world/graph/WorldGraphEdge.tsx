import { BaseEdge, EdgeLabelRenderer, getSmoothStepPath, type EdgeProps } from '@xyflow/react';
import { Trash2 } from 'lucide-react';
import { memo } from 'react';
import type { WorldLink } from './graphModel';

/** The window event a link's delete button sends; the graph asks before removing the link. */
export const REQUEST_DELETE_EDGE = 'request-delete-edge';

export interface DeleteEdgeRequest {
  id: string;
  label: string;
}

/** A link: a smooth-step path with its caption at the middle and a delete button on hover. */
export const WorldGraphEdge = memo(function WorldGraphEdge(props: EdgeProps<WorldLink>) {
  const { id, label, style, markerEnd } = props;
  const [path, labelX, labelY] = getSmoothStepPath(props);
  const text = typeof label === 'string' ? label : '';
  return (
    <>
      <BaseEdge id={id} path={path} style={{ ...style, cursor: 'pointer' }} markerEnd={markerEnd} />
      <EdgeLabelRenderer>
        <div
          data-testid="world-link"
          className="group nodrag nopan absolute"
          style={{ transform: `translate(-50%, -50%) translate(${labelX}px, ${labelY}px)`, pointerEvents: 'all' }}
        >
          <span className="block rounded-lg border border-blue-500/40 bg-[#0f1a2e] px-2.5 py-1 text-[11px] font-bold whitespace-nowrap text-blue-200 shadow-lg">
            {text || ' '}
          </span>
          <button
            type="button"
            aria-label="Eliminar relación"
            title="Eliminar relación"
            onClick={() =>
              window.dispatchEvent(
                new CustomEvent<DeleteEdgeRequest>(REQUEST_DELETE_EDGE, { detail: { id, label: text } }),
              )
            }
            className="absolute -top-3 -right-3 flex size-6 items-center justify-center rounded-full bg-red-500 text-white opacity-0 shadow transition-opacity group-hover:opacity-100 focus:opacity-100"
          >
            <Trash2 size={12} />
          </button>
        </div>
      </EdgeLabelRenderer>
    </>
  );
});

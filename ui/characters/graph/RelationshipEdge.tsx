import {
  BaseEdge,
  EdgeLabelRenderer,
  getBezierPath,
  useViewportStore,
  type Edge,
  type EdgeProps,
  type ViewportStore,
} from '@xyflow/react';
import { Trash2 } from 'lucide-react';
import { memo } from 'react';
import { useGraphActions } from './graphActions';
import { CHIP_DETAIL_FROM_ZOOM } from './graphZoom';
import type { GraphEdgeData } from './relationshipModel';

const CHIP = 'flex items-center gap-1 rounded-full border border-white/10 bg-[#16181d] py-1 pl-3 shadow-lg';
const TYPE_TEXT = 'text-[11px] font-bold whitespace-nowrap text-slate-200';

const chipDetailShown = (state: ViewportStore) => state.transform[2] >= CHIP_DETAIL_FROM_ZOOM;

/**
 * A relationship: a curve in the type's colour with an arrow, its type in a chip at the middle.
 * The curve has no wider invisible twin to catch the pointer: a click on an edge does nothing here.
 */
export const RelationshipEdge = memo(function RelationshipEdge(props: EdgeProps<Edge<GraphEdgeData>>) {
  const { id, data, style, markerEnd } = props;
  const { edit, remove } = useGraphActions();
  const detailed = useViewportStore(chipDetailShown);
  const [path, labelX, labelY] = getBezierPath(props);
  if (!data) return null;
  const placed = {
    transform: `translate(-50%, -50%) translate(${labelX}px, ${labelY}px)`,
    pointerEvents: 'all' as const,
    opacity: style?.opacity,
  };
  return (
    <>
      <BaseEdge id={id} path={path} style={style} markerEnd={markerEnd} interactionWidth={0} />
      <EdgeLabelRenderer>
        {detailed ? (
          <div
            className="nodrag nopan absolute flex h-10 w-[140px] items-center justify-center"
            style={{ ...placed, transition: 'opacity 0.3s' }}
          >
            <div
              data-testid="relationship-label"
              className={`group ${CHIP} pr-1`}
              style={{ borderColor: style?.stroke }}
            >
              <button
                type="button"
                title="Editar relación"
                onClick={() => edit(data)}
                className={`${TYPE_TEXT} hover:text-white`}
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
        ) : (
          // Far out: the chip alone in one element, of the same size, the bin's place left empty.
          <button
            type="button"
            data-testid="relationship-label"
            title="Editar relación"
            onClick={() => edit(data)}
            className={`nodrag nopan absolute ${CHIP} h-[29px] pr-[27px] ${TYPE_TEXT}`}
            style={{ ...placed, transition: 'opacity 0.3s', borderColor: style?.stroke }}
          >
            {data.label}
          </button>
        )}
      </EdgeLabelRenderer>
    </>
  );
});

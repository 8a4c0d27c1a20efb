import '@xyflow/react/dist/style.css';
import {
  Background,
  BackgroundVariant,
  ReactFlow,
  useEdgesState,
  useNodesState,
  useReactFlow,
  useViewportStore,
  type Connection,
  type EdgeTypes,
  type NodeTypes,
} from '@xyflow/react';
import { Link2 } from 'lucide-react';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { replaceWorldRelationships, selectWorldRelationships } from '../../data/tables/worldRelationships';
import { useModals } from '../../frame';
import { cn } from '../../shared/cn';
import { logFailure } from '../../data/failure';
import { createLoadGate } from '../../shared/load/latestLoad';
import { QuickPromptDialog } from '../pattern/QuickPromptDialog';
import { GraphControls } from './GraphControls';
import { GraphMiniMap } from './GraphMiniMap';
import { GraphSidePanel } from './GraphSidePanel';
import {
  applyLinkVisibility,
  applyVisibility,
  buildWorldNodes,
  FILTER_ORDER,
  placeWorldNodes,
  worldLayoutRequest,
  newWorldLink,
  reloadedLinks,
  toRelationshipRows,
  toWorldLink,
  type KindFilter,
  type WorldGraphData,
  type WorldLink,
  type WorldNode,
} from './graphModel';
import { WorldGraphEdge, REQUEST_DELETE_EDGE, type DeleteEdgeRequest } from './WorldGraphEdge';
import { WorldGraphNode } from './WorldGraphNode';
import { toggled } from '../../shared/lists';
import { layeredLayoutOffThread } from '../../shared/layeredLayoutOffThread';
import { useStillDashesClass } from '../../shared/stillDashes';

const NODE_TYPES: NodeTypes = { custom: WorldGraphNode } as NodeTypes;
const EDGE_TYPES: EdgeTypes = { custom: WorldGraphEdge } as EdgeTypes;

export const SAVE_FAILED = 'No se pudieron guardar las relaciones';

/** The entries of the open world as nodes, joined by the author's labelled links. Inside the canvas provider. */
export function WorldGraph({ data }: { data: WorldGraphData }) {
  const { openConfirmation, showToast } = useModals();
  const flow = useReactFlow<WorldNode, WorldLink>();
  const box = useRef<HTMLDivElement>(null);
  const [nodes, setNodes, onNodesChange] = useNodesState<WorldNode>([]);
  const [links, setLinks, onLinksChange] = useEdgesState<WorldLink>([]);
  const [filters, setFilters] = useState<ReadonlySet<KindFilter>>(() => new Set(FILTER_ORDER));
  const [selectedNovels, setSelectedNovels] = useState<number[]>(() => data.novels.map((novel) => novel.id));
  const [focused, setFocused] = useState<string | null>(null);
  const [fullWindow, setFullWindow] = useState(false);
  const [pending, setPending] = useState<Connection | null>(null);
  const [saving, setSaving] = useState<'idle' | 'busy' | 'done'>('idle');
  const nodesRef = useRef(nodes);
  nodesRef.current = nodes;
  const linksRef = useRef(links);
  linksRef.current = links;
  const gate = useRef(createLoadGate()).current;

  useEffect(() => {
    setNodes(buildWorldNodes(data, nodesRef.current));
  }, [data, setNodes]);

  const selectedKey = selectedNovels.join(',');
  useEffect(() => {
    const ids = selectedKey ? selectedKey.split(',').map(Number) : [];
    if (ids.length === 0) return;
    const isLatest = gate.begin();
    selectWorldRelationships(ids).then(
      (rows) => {
        if (isLatest()) setLinks(reloadedLinks(linksRef.current, rows));
      },
      (error) => logFailure('Error loading relationships:', error),
    );
  }, [selectedKey, gate, setLinks]);

  useEffect(() => {
    const ask = (event: Event) => {
      const { id, label } = (event as CustomEvent<DeleteEdgeRequest>).detail;
      openConfirmation({
        title: '¿Eliminar Relación?',
        message: `Borrar vínculo "${label}".`,
        type: 'danger',
        confirmText: 'Borrar',
        cancelText: 'Volver',
        onConfirm: () => setLinks((list) => list.filter((link) => link.id !== id)),
      });
    };
    window.addEventListener(REQUEST_DELETE_EDGE, ask);
    return () => window.removeEventListener(REQUEST_DELETE_EDGE, ask);
  }, [openConfirmation, setLinks]);

  const shownNodes = useMemo(
    () => applyVisibility(nodes, { filters, selectedNovels, focused, links }),
    [nodes, filters, selectedNovels, focused, links],
  );
  const shownRef = useRef(shownNodes);
  shownRef.current = shownNodes;
  const shownLinks = useMemo(() => applyLinkVisibility(links, shownNodes), [links, shownNodes]);

  /**
   * Fits the view to the nodes shown, drawn or not: their sizes are known before they are drawn,
   * and the canvas on its own fits only the nodes it has drawn and measured.
   */
  const fitShown = useCallback(
    (duration?: number) => {
      const shown = shownRef.current.filter((node) => !node.hidden);
      void flow.fitView({ nodes: shown, includeHiddenNodes: true, duration });
    },
    [flow],
  );
  // Fit when the nodes are first shown, once the canvas knows its size.
  const stillDashes = useStillDashesClass();
  const paneSized = useViewportStore((state) => state.width > 0 && state.height > 0);
  const hasNodes = nodes.length > 0;
  const fitted = useRef(false);
  useEffect(() => {
    if (fitted.current || !paneSized || !hasNodes) return;
    fitted.current = true;
    fitShown();
  }, [paneSized, hasNodes, fitShown]);

  // A large world takes the layout seconds: it runs off the page's thread, the button stays busy
  // meanwhile, and what the author changed in the meantime is kept (new nodes keep their place).
  const [organizing, setOrganizing] = useState(false);
  const layoutRun = useRef<AbortController | null>(null);
  useEffect(() => () => layoutRun.current?.abort(), []);
  const organize = useCallback(async () => {
    if (layoutRun.current) return;
    const run = new AbortController();
    layoutRun.current = run;
    setOrganizing(true);
    try {
      const placed = await layeredLayoutOffThread(worldLayoutRequest(nodesRef.current, linksRef.current), run.signal);
      setNodes((current) => placeWorldNodes(current, placed));
      setTimeout(() => fitShown(800), 50);
    } catch (error) {
      if (!run.signal.aborted) logFailure('Layout failed:', error);
    } finally {
      layoutRun.current = null;
      if (!run.signal.aborted) setOrganizing(false);
    }
  }, [fitShown, setNodes]);

  const save = async () => {
    if (saving === 'busy') return;
    setSaving('busy');
    const rows = toRelationshipRows(linksRef.current, selectedNovels);
    let stored = false;
    try {
      await replaceWorldRelationships(selectedNovels, rows);
      setLinks(rows.map(toWorldLink));
      stored = true;
    } catch (error) {
      logFailure('Save failed', error);
      showToast(SAVE_FAILED, 'error');
    }
    setSaving(stored ? 'done' : 'idle');
    if (stored) setTimeout(() => setSaving('idle'), 800);
  };

  const toggleFullWindow = () => {
    const element = box.current;
    if (!fullWindow && element)
      void element.requestFullscreen().catch((error: unknown) => logFailure('Full screen refused:', error));
    else if (fullWindow && document.fullscreenElement) void document.exitFullscreen().catch(() => {});
    setFullWindow((on) => !on);
  };

  return (
    <div
      ref={box}
      className={cn(
        'flex overflow-hidden border border-glass-border bg-[#0b0c0f]',
        fullWindow ? 'fixed inset-0 z-[90]' : 'h-[85vh] rounded-3xl',
      )}
    >
      <GraphSidePanel
        novels={data.novels}
        selectedNovels={selectedNovels}
        onToggleNovel={(id) => setSelectedNovels((list) => toggled(list, id))}
        filters={filters}
        onToggleFilter={(filter) =>
          setFilters((on) => {
            const next = new Set(on);
            if (!next.delete(filter)) next.add(filter);
            return next;
          })
        }
      />
      <div className="relative min-w-0 flex-1">
        <ReactFlow<WorldNode, WorldLink>
          className={stillDashes}
          nodes={shownNodes}
          edges={shownLinks}
          nodeTypes={NODE_TYPES}
          edgeTypes={EDGE_TYPES}
          onNodesChange={onNodesChange}
          onEdgesChange={onLinksChange}
          onConnect={setPending}
          onNodeClick={(_, node) => setFocused((current) => (current === node.id ? null : node.id))}
          onPaneClick={() => setFocused(null)}
          onlyRenderVisibleElements
          minZoom={0.05}
          maxZoom={2}
          selectionOnDrag
          panOnDrag={[1, 2]}
          proOptions={{ hideAttribution: true }}
        >
          <Background variant={BackgroundVariant.Dots} color="#111" gap={24} size={1} />
          <GraphMiniMap nodes={shownNodes} />
          <GraphControls
            onOrganize={() => void organize()}
            organizing={organizing}
            onFit={() => fitShown(800)}
            onFullScreen={toggleFullWindow}
            onSave={() => void save()}
            saving={saving}
          />
        </ReactFlow>
        {focused && (
          <button
            type="button"
            onClick={() => setFocused(null)}
            className="absolute top-4 left-1/2 z-10 -translate-x-1/2 rounded-full border border-blue-500/40 bg-blue-600 px-4 py-2 text-xs font-bold text-white shadow-lg"
          >
            Salir del Modo Enfoque
          </button>
        )}
      </div>
      <QuickPromptDialog
        isOpen={pending !== null}
        onClose={() => setPending(null)}
        title="Nueva Conexión"
        description="Vínculo del Lore"
        label="Concepto"
        placeholder="Ej: Aliado secreto..."
        value="Relación"
        icon={Link2}
        color="#3b82f6"
        onConfirm={(label) => {
          if (pending) setLinks((list) => [...list, newWorldLink(pending.source, pending.target, label)]);
        }}
      />
    </div>
  );
}

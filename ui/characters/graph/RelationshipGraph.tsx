// The "Relaciones" tab: the characters connected to the one being edited,
// laid out in layers, with search, focus, and the dialogs that add, edit and
// delete relationships. Loaded on demand with the canvas library.

import '@xyflow/react/dist/style.css';
import {
  Background,
  BackgroundVariant,
  MarkerType,
  ReactFlow,
  ReactFlowProvider,
  useEdgesState,
  useNodesInitialized,
  useNodesState,
  useReactFlow,
  type Connection,
  type Edge,
  type EdgeTypes,
  type Node,
  type NodeMouseHandler,
  type NodeTypes,
} from '@xyflow/react';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { reuseEdges, reuseNodes } from '../../shared/canvasReuse';
import { cn } from '../../shared/cn';
import { useFullscreen } from '../../shared/useFullscreen';
import { useMediaQuery } from '../../shared/useMediaQuery';
import { BulkLinkDialog } from './BulkLinkDialog';
import { CharacterGraphNode, withDrawnBox } from './CharacterGraphNode';
import { DeleteRelationshipDialog } from './DeleteRelationshipDialog';
import { GraphActionsContext, type GraphActions } from './graphActions';
import { GraphSidePanel } from './GraphSidePanel';
import { GraphToolbar } from './GraphToolbar';
import { useStillDashesClass } from '../../shared/stillDashes';
import { RelationshipDialog } from './RelationshipDialog';
import { RelationshipEdge } from './RelationshipEdge';
import { EMPTY_FORM, type RelationshipFormValue } from './RelationshipForm';
import { withEditedRelationship, withoutRelationship, withRelationship } from './relationshipEdits';
import {
  characterNodeId,
  viewOf,
  type EntityNodeId,
  type GraphEdgeData,
  type GraphNodeData,
} from './relationshipModel';
import { useRelationshipGraph, type RelationshipGraphProps } from './useRelationshipGraph';

type CanvasNode = Node<GraphNodeData>;
type CanvasEdge = Edge<GraphEdgeData>;

const NODE_TYPES: NodeTypes = { customChar: CharacterGraphNode } as NodeTypes;
const EDGE_TYPES: EdgeTypes = { customRel: RelationshipEdge } as EdgeTypes;
const EDGE_OPTIONS = { type: 'customRel', markerEnd: { type: MarkerType.ArrowClosed, color: '#475569' } };
const FIT = { padding: 0.15, maxZoom: 1 };
const PRO_OPTIONS = { hideAttribution: true };
const CANVAS_STYLE = { background: 'transparent' };
const BACKDROP = {
  backgroundColor: '#0b0c0f',
  backgroundImage: 'radial-gradient(circle, rgba(255,255,255,0.03) 1px, transparent 1px)',
  backgroundSize: '20px 20px',
};

/** From this window width on the side panel starts unfolded; below it the canvas gets the room. */
const WIDE_WINDOW = '(min-width: 1280px)';

interface Pending {
  owner: EntityNodeId;
  target: EntityNodeId;
  /** The type of the entry being edited; absent for a new one. */
  editedType?: string;
}

function Graph(props: RelationshipGraphProps) {
  const { currentCharId, novelId } = props;
  const flow = useReactFlow<CanvasNode, CanvasEdge>();
  const panel = useRef<HTMLDivElement>(null);
  const { fullscreen, toggle: toggleFullscreen } = useFullscreen(panel);
  const { rows, base, reload, organize, change } = useRelationshipGraph(props);
  const [nodes, setNodes, onNodesChange] = useNodesState<CanvasNode>([]);
  const [edges, setEdges, onEdgesChange] = useEdgesState<CanvasEdge>([]);
  const [search, setSearch] = useState('');
  const [focus, setFocus] = useState<EntityNodeId | null>(null);
  const [pending, setPending] = useState<Pending | null>(null);
  const [form, setForm] = useState<RelationshipFormValue>(EMPTY_FORM);
  const [bulkOpen, setBulkOpen] = useState(false);
  const [chosen, setChosen] = useState<EntityNodeId[]>([]);
  const [deleting, setDeleting] = useState<GraphEdgeData | null>(null);
  const drawn = useRef(0);
  const fittedFor = useRef<{ character: number | null; nodes: number; edges: number } | null>(null);
  const wide = useMediaQuery(WIDE_WINDOW);
  const [panelFolded, setPanelFolded] = useState(!wide);

  // A new layout replaces the canvas's positions; anything else (a new search or focus, a reload that
  // kept the layout) restyles it and keeps dragged positions.
  useEffect(() => {
    const view = viewOf(base.nodes, base.edges, search, focus);
    const relayout = drawn.current !== base.drawn;
    drawn.current = base.drawn;
    setNodes((current) => reuseNodes(current, view.nodes.map(withDrawnBox), !relayout));
    setEdges((current) => reuseEdges(current, view.edges));
  }, [base, search, focus, setNodes, setEdges]);

  // The view is fitted to each character's graph once its first laid-out nodes have their sizes
  // (the sheet may go on to another character with the canvas in place), and again once a
  // relationship added shows, so that it is in view; other reloads keep pan and zoom.
  // (An added node may lie outside the view, where the canvas does not draw it, so that fit does not
  // wait for every node to have its size.)
  const initialized = useNodesInitialized();
  useEffect(() => {
    if (base.nodes.length === 0 || nodes.length === 0) return;
    const last = fittedFor.current;
    const another = last === null || last.character !== base.currentCharId;
    if (another && !initialized) return;
    const shown = { character: base.currentCharId, nodes: nodes.length, edges: edges.length };
    fittedFor.current = shown;
    if (another || shown.nodes > last.nodes || shown.edges > last.edges) void flow.fitView(FIT);
  }, [initialized, base, nodes.length, edges.length, flow]);

  const resetForm = () => setForm(EMPTY_FORM);

  const saveRelationship = async () => {
    if (!pending || novelId == null) return;
    const { owner, target, editedType } = pending;
    const stored = await change(owner, (metadata) =>
      editedType === undefined
        ? withRelationship(metadata, { targetId: target, type: form.type, description: form.description })
        : withEditedRelationship(metadata, target, editedType, form),
    );
    if (!stored) return;
    setPending(null);
    resetForm();
    void reload();
  };

  const confirmDelete = async () => {
    if (!deleting) return;
    const { owner, target, label } = deleting;
    if (!(await change(owner, (metadata) => withoutRelationship(metadata, target, label)))) return;
    setDeleting(null);
    void reload();
  };

  const confirmBulk = async () => {
    if (novelId != null && currentCharId != null) {
      const owner = characterNodeId(currentCharId);
      for (const target of chosen) {
        const entry = { targetId: target, type: form.type, description: form.description };
        if (!(await change(owner, (metadata) => withRelationship(metadata, entry)))) return;
      }
    }
    setBulkOpen(false);
    setChosen([]);
    resetForm();
    void reload();
  };

  const actions = useMemo<GraphActions>(
    () => ({
      edit: (edge) => {
        setPending({ owner: edge.owner, target: edge.target, editedType: edge.label });
        setForm({ type: edge.label, description: edge.description });
      },
      remove: setDeleting,
    }),
    [],
  );

  const onConnect = useCallback((connection: Connection) => {
    if (!connection.source || !connection.target || connection.source === connection.target) return;
    setPending({ owner: connection.source, target: connection.target });
  }, []);
  const onNodeClick = useCallback<NodeMouseHandler<CanvasNode>>((_, node) => setFocus(node.id), []);
  const onPaneClick = useCallback(() => setFocus(null), []);
  const stillDashes = useStillDashesClass();

  const shownNodes = nodes.filter((node) => !node.hidden);
  const shownEdges = edges.filter((edge) => !edge.hidden);
  const current = currentCharId == null ? null : characterNodeId(currentCharId);
  const involved = shownEdges.filter((edge) => edge.source === current || edge.target === current).length;

  return (
    <GraphActionsContext.Provider value={actions}>
      <div
        ref={panel}
        data-testid="relationship-graph"
        className="relative h-full min-h-[calc(100vh-200px)] overflow-hidden rounded-3xl border border-white/5"
        style={BACKDROP}
      >
        {/* The canvas starts beside the side panel and the tool bar, so fitting the view leaves no node under them. */}
        <ReactFlow<CanvasNode, CanvasEdge>
          className={cn(
            '!absolute !inset-y-0 !right-0 !w-auto',
            panelFolded ? '!left-[8.5rem]' : '!left-[21rem]',
            stillDashes,
          )}
          nodes={nodes}
          edges={edges}
          nodeTypes={NODE_TYPES}
          edgeTypes={EDGE_TYPES}
          defaultEdgeOptions={EDGE_OPTIONS}
          onNodesChange={onNodesChange}
          onEdgesChange={onEdgesChange}
          onConnect={onConnect}
          onNodeClick={onNodeClick}
          onPaneClick={onPaneClick}
          minZoom={0.1}
          maxZoom={2}
          deleteKeyCode={null}
          onlyRenderVisibleElements
          proOptions={PRO_OPTIONS}
          style={CANVAS_STYLE}
        >
          <Background variant={BackgroundVariant.Dots} color="#1f232b" gap={20} size={1} />
        </ReactFlow>
        <GraphSidePanel
          involved={involved}
          search={search}
          onSearch={setSearch}
          onAdd={() => setBulkOpen(true)}
          nodeCount={shownNodes.length}
          edgeCount={shownEdges.length}
          collapsed={panelFolded}
          onCollapsed={setPanelFolded}
        />
        <GraphToolbar
          besideStrip={panelFolded}
          fullscreen={fullscreen}
          onOrganize={() => void organize()}
          onZoomIn={() => void flow.zoomIn()}
          onZoomOut={() => void flow.zoomOut()}
          onFit={() => void flow.fitView(FIT)}
          onFullscreen={toggleFullscreen}
        />
        <RelationshipDialog
          isOpen={pending !== null}
          form={form}
          onForm={setForm}
          onCancel={() => setPending(null)}
          onSave={() => void saveRelationship()}
        />
        <BulkLinkDialog
          isOpen={bulkOpen}
          rows={rows}
          currentCharId={currentCharId}
          chosen={chosen}
          onChosen={setChosen}
          form={form}
          onForm={setForm}
          onCancel={() => setBulkOpen(false)}
          onConfirm={() => void confirmBulk()}
        />
        <DeleteRelationshipDialog
          type={deleting ? deleting.label : null}
          onCancel={() => setDeleting(null)}
          onConfirm={() => void confirmDelete()}
        />
      </div>
    </GraphActionsContext.Provider>
  );
}

/** The relationship graph of one character, inside the canvas's own state provider. */
export default function RelationshipGraph(props: RelationshipGraphProps) {
  return (
    <ReactFlowProvider>
      <Graph {...props} />
    </ReactFlowProvider>
  );
}

// The "Tablero de Trama" view: chapters, notes and character tokens on a
// canvas, joined by labelled relations. Loaded on demand: the canvas library
// reaches the page only when the board is first shown.

import '@xyflow/react/dist/style.css';
import {
  Background,
  BackgroundVariant,
  ConnectionMode,
  MiniMap,
  ReactFlow,
  ReactFlowProvider,
  useEdgesState,
  useNodesInitialized,
  useNodesState,
  useReactFlow,
  type Connection,
  type EdgeTypes,
  type Node,
  type NodeTypes,
  type OnNodeDrag,
} from '@xyflow/react';
import { Type } from 'lucide-react';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { clearanceIn, fitPadding } from '../../shared/canvasClearance';
import { reuseEdges, reuseNodes } from '../../shared/canvasReuse';
import { cn } from '../../shared/cn';
import { useModals } from '../../frame';
import { BoardActionsContext, type BoardActions } from './canvas/boardActions';
import { ChapterCardNode } from './canvas/ChapterCardNode';
import { CharacterTokenNode } from './canvas/CharacterTokenNode';
import { NoteNode } from './canvas/NoteNode';
import { PlotRelationEdge } from './canvas/PlotRelationEdge';
import { BoardCounters } from './controls/BoardCounters';
import { BoardTools } from './controls/BoardTools';
import { BoardTopBar } from './controls/BoardTopBar';
import { useFullscreen } from '../../shared/useFullscreen';
import { newNote, newToken, storedBoardNodes } from './model/boardNodes';
import { buildCanvasNodes } from './model/canvasNodes';
import { gridPosition } from './model/grid';
import { chaptersById, markRelations } from './model/pathMarks';
import { newRelation, toBoardRelation, toCanvasEdge, withRelation } from './model/relations';
import type { BoardChapter, BoardCharacter, BoardNode, BoardRelation, CanvasEdge, CanvasNode, XY } from './model/types';
import { useDiagnosis } from './useDiagnosis';

export interface PlotBoardProps {
  chapters: readonly BoardChapter[];
  /** The page's relations. */
  edges: readonly BoardRelation[];
  boardNodes: readonly BoardNode[];
  /** The cast. */
  characters: readonly BoardCharacter[];
  onUpdatePosition: (chapterId: number, position: XY) => void;
  /** Several cards at once (the re-layout); resolves false when the positions could not be stored. */
  onUpdatePositions: (positions: ReadonlyArray<readonly [number, XY]>) => Promise<boolean>;
  onUpdateEdges: (list: BoardRelation[]) => void;
  onUpdateBoardNodes: (list: BoardNode[]) => void;
  onEditChapter: (chapter: BoardChapter) => void;
}

const NODE_TYPES: NodeTypes = {
  chapterCard: ChapterCardNode,
  noteNode: NoteNode,
  characterNode: CharacterTokenNode,
} as NodeTypes;
const EDGE_TYPES: EdgeTypes = { custom: PlotRelationEdge } as EdgeTypes;

const minimapColor = (node: Node) => (node.type === 'noteNode' ? '#fbbf24' : '#ec4899');

/** What floats over the canvas: the fitted view keeps the cards clear of it. */
const CONTROLS = '[data-canvas-control], .react-flow__minimap';

function Board(props: PlotBoardProps) {
  const { chapters, edges: relations, boardNodes, characters } = props;
  const { openPrompt, showToast } = useModals();
  const flow = useReactFlow<CanvasNode, CanvasEdge>();
  const { fullscreen, toggle: toggleFullscreen } = useFullscreen();
  const diagnosis = useDiagnosis(chapters, relations);
  const [filterId, setFilterId] = useState<number | null>(null);
  const [pathCharacter, setPathCharacter] = useState<number | null>(null);
  const [nodes, setNodes, onNodesChange] = useNodesState<CanvasNode>([]);
  const [edges, setEdges, onEdgesChange] = useEdgesState<CanvasEdge>([]);
  const frame = useRef<HTMLDivElement>(null);
  const fitView = useCallback(
    () => void flow.fitView({ padding: fitPadding(clearanceIn(frame.current, CONTROLS)) }),
    [flow],
  );

  // The view is fitted once, when the first cards have their sizes.
  const initialized = useNodesInitialized();
  const fitted = useRef(false);
  useEffect(() => {
    if (!initialized || fitted.current || nodes.length === 0) return;
    fitted.current = true;
    fitView();
  }, [initialized, nodes.length, fitView]);

  // The latest lists, for handlers that run between renders (keystrokes in a note, drops).
  const nodesRef = useRef(nodes);
  const edgesRef = useRef(edges);
  const propsRef = useRef(props);
  useEffect(() => {
    nodesRef.current = nodes;
    edgesRef.current = edges;
    propsRef.current = props;
  });

  const showNodes = useCallback(
    (list: CanvasNode[]) => {
      nodesRef.current = list;
      setNodes(list);
    },
    [setNodes],
  );
  const showEdges = useCallback(
    (list: CanvasEdge[]) => {
      edgesRef.current = list;
      setEdges(list);
    },
    [setEdges],
  );

  const byId = useMemo(() => chaptersById(chapters), [chapters]);

  // Cards dropped whose position the page's chapter list does not show yet
  // (the write and the reload are under way): a rebuild meanwhile keeps them where they were dropped.
  const dropped = useRef(new Map<string, XY>());

  useEffect(() => {
    const built = buildCanvasNodes(chapters, boardNodes, filterId, pathCharacter).map((node) => {
      const place = node.type === 'chapterCard' ? dropped.current.get(node.id) : undefined;
      if (!place) return node;
      if (place.x === node.position.x && place.y === node.position.y) dropped.current.delete(node.id);
      return { ...node, position: place };
    });
    showNodes(reuseNodes(nodesRef.current, built));
  }, [chapters, boardNodes, filterId, pathCharacter, showNodes]);

  useEffect(() => {
    const built = markRelations(
      relations.map((relation) => toCanvasEdge(relation, false)),
      byId,
      pathCharacter,
    );
    showEdges(reuseEdges(edgesRef.current, built));
  }, [relations, byId, pathCharacter, showEdges]);

  const saveRelations = useCallback(
    (list: CanvasEdge[]) => {
      showEdges(list);
      propsRef.current.onUpdateEdges(list.map(toBoardRelation));
    },
    [showEdges],
  );

  const saveBoardNodes = useCallback(
    (list: CanvasNode[]) => {
      showNodes(list);
      propsRef.current.onUpdateBoardNodes(storedBoardNodes(list));
    },
    [showNodes],
  );

  const actions = useMemo<BoardActions>(
    () => ({
      deleteRelation: (id) => saveRelations(edgesRef.current.filter((edge) => edge.id !== id)),
      deleteNode: (id) => saveBoardNodes(nodesRef.current.filter((node) => node.id !== id)),
      updateNote: (id, text) =>
        saveBoardNodes(
          nodesRef.current.map((node) =>
            node.id === id && node.type === 'noteNode' ? { ...node, data: { ...node.data, content: text } } : node,
          ),
        ),
      editChapter: (chapter) => propsRef.current.onEditChapter(chapter),
    }),
    [saveRelations, saveBoardNodes],
  );

  const onConnect = useCallback(
    (connection: Connection) => {
      openPrompt({
        title: 'Plan Narrative Connection',
        description: '¿Cómo llamarías a esta relación de trama?',
        placeholder: 'Ej: Causa del conflicto',
        icon: Type,
        showColorOptions: true,
        onConfirmWithColor: (label, color) => {
          const drawn = toCanvasEdge(newRelation(connection, label, color), false);
          const list = markRelations(withRelation(edgesRef.current, drawn), byId, pathCharacter);
          saveRelations(list);
        },
      });
    },
    [openPrompt, saveRelations, byId, pathCharacter],
  );

  const onNodeDragStop = useCallback<OnNodeDrag<CanvasNode>>(
    (_event, node) => {
      const position = { x: node.position.x, y: node.position.y };
      if (node.type === 'chapterCard') {
        dropped.current.set(node.id, position);
        propsRef.current.onUpdatePosition(Number(node.id), position);
        return;
      }
      saveBoardNodes(nodesRef.current.map((other) => (other.id === node.id ? { ...other, position } : other)));
    },
    [saveBoardNodes],
  );

  const addNote = () => propsRef.current.onUpdateBoardNodes([...boardNodes, newNote(Date.now())]);
  const addToken = (character: BoardCharacter) =>
    propsRef.current.onUpdateBoardNodes([...boardNodes, newToken(character, Date.now())]);

  const relayout = async () => {
    const positions: Array<readonly [number, XY]> = [];
    const moved = nodesRef.current.map((node, index) => {
      if (node.type !== 'chapterCard') return node;
      const position = filterId === null ? gridPosition(index) : { x: 0, y: 0 };
      positions.push([Number(node.id), position]);
      dropped.current.set(node.id, position);
      return { ...node, position };
    });
    showNodes(moved);
    if (await propsRef.current.onUpdatePositions(positions)) showToast('Distribución reiniciada', 'success');
  };

  return (
    <BoardActionsContext.Provider value={actions}>
      <div
        ref={frame}
        data-testid="plot-board"
        data-fullscreen={fullscreen ? 'true' : 'false'}
        className={cn(
          'relative overflow-hidden border border-white/10 bg-[#0f1115]',
          fullscreen ? 'fixed inset-0 z-[105] rounded-none border-0' : 'h-[75vh] rounded-3xl',
        )}
      >
        <ReactFlow<CanvasNode, CanvasEdge>
          nodes={nodes}
          edges={edges}
          nodeTypes={NODE_TYPES}
          edgeTypes={EDGE_TYPES}
          onNodesChange={onNodesChange}
          onEdgesChange={onEdgesChange}
          onConnect={onConnect}
          onNodeDragStop={onNodeDragStop}
          connectionMode={ConnectionMode.Loose}
          minZoom={0.1}
          maxZoom={2}
          deleteKeyCode={null}
          proOptions={{ hideAttribution: true }}
          style={{ background: '#0f1115' }}
        >
          <Background variant={BackgroundVariant.Dots} color="#1f2229" gap={20} size={1} />
          <MiniMap
            position="top-right"
            nodeColor={minimapColor}
            maskColor="rgba(0, 0, 0, 0.7)"
            bgColor="#16181d"
            pannable
            zoomable
            style={{ width: 160, height: 110 }}
            className="!top-16 !rounded-xl !border !border-white/10 max-lg:!top-28"
          />
        </ReactFlow>
        <BoardTopBar
          chapters={chapters}
          characters={characters}
          filterId={filterId}
          onFilter={setFilterId}
          pathCharacter={pathCharacter}
          onPath={setPathCharacter}
          diagnosing={diagnosis.busy}
          onDiagnose={() => void diagnosis.diagnose()}
          onToken={addToken}
          onNote={addNote}
        />
        <BoardTools
          onZoomIn={() => void flow.zoomIn()}
          onZoomOut={() => void flow.zoomOut()}
          onFit={fitView}
          onRelayout={() => void relayout()}
          fullscreen={fullscreen}
          onFullscreen={toggleFullscreen}
        />
        <BoardCounters chapters={chapters.length} relations={relations.length} />
      </div>
    </BoardActionsContext.Provider>
  );
}

export default function PlotBoard(props: PlotBoardProps) {
  return (
    <ReactFlowProvider>
      <Board {...props} />
    </ReactFlowProvider>
  );
}

export type ImportGraph = Map<string, Set<string>>;
export function importGraph(dir: string): ImportGraph;
export function loops<Node>(graph: Map<Node, Set<Node>>): Node[][];
export function wayRound<Node>(graph: Map<Node, Set<Node>>, group: Node[]): Node[];
export function folderGraph(graph: ImportGraph, dir: string): Map<string, Set<string>>;
export function importProblems(dir: string): string[];

// The import check of the lint step: no import cycle among the page modules,
// and the folders of ui/ stacked in layers, each importing only folders below
// it (two folders that import each other, or a longer loop of folders, fail
// even when no module loop runs through them). Type-only imports count for
// nothing: they are gone once the pages are built. Imports are resolved as
// the type checker resolves them, so the depth of a file makes no difference.

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import ts from 'typescript';

/** A declaration whose every name is a type: `import type`, or `import { type A, type B }`. */
function typesOnly(clause) {
  if (!clause) return false;
  if (clause.isTypeOnly) return true;
  const named = clause.namedBindings;
  return (
    !clause.name &&
    named !== undefined &&
    ts.isNamedImports(named) &&
    named.elements.length > 0 &&
    named.elements.every((element) => element.isTypeOnly)
  );
}

/** The modules each module under dir imports (static, re-exported or dynamic), as absolute paths. */
export function importGraph(dir) {
  const root = path.resolve(dir);
  const config = ts.getParsedCommandLineOfConfigFile(
    path.join(root, 'tsconfig.json'),
    {},
    {
      ...ts.sys,
      onUnRecoverableConfigFileDiagnostic: (diagnostic) => {
        throw new Error(ts.flattenDiagnosticMessageText(diagnostic.messageText, '\n'));
      },
    },
  );
  const host = ts.createCompilerHost(config.options);
  const graph = new Map();
  for (const file of config.fileNames.filter((name) => !name.endsWith('.d.ts'))) {
    const source = ts.createSourceFile(file, fs.readFileSync(file, 'utf8'), ts.ScriptTarget.Latest, true);
    const specifiers = [];
    const visit = (node) => {
      if (ts.isImportDeclaration(node) && !typesOnly(node.importClause)) specifiers.push(node.moduleSpecifier.text);
      else if (ts.isExportDeclaration(node) && node.moduleSpecifier && !node.isTypeOnly)
        specifiers.push(node.moduleSpecifier.text);
      else if (
        ts.isCallExpression(node) &&
        node.expression.kind === ts.SyntaxKind.ImportKeyword &&
        node.arguments[0] &&
        ts.isStringLiteralLike(node.arguments[0])
      )
        specifiers.push(node.arguments[0].text);
      ts.forEachChild(node, visit);
    };
    visit(source);
    const imported = new Set();
    for (const specifier of specifiers) {
      const resolved = ts.resolveModuleName(specifier, file, config.options, host).resolvedModule;
      const target = resolved && path.resolve(resolved.resolvedFileName);
      if (target && target.startsWith(root + path.sep) && !target.endsWith('.d.ts')) imported.add(target);
    }
    graph.set(path.resolve(file), imported);
  }
  return graph;
}

/** The groups of nodes that reach each other (Tarjan), those of more than one node or a node importing itself. */
export function loops(graph) {
  let next = 0;
  const index = new Map();
  const low = new Map();
  const stack = [];
  const onStack = new Set();
  const found = [];
  const visit = (node) => {
    index.set(node, next);
    low.set(node, next++);
    stack.push(node);
    onStack.add(node);
    for (const to of graph.get(node) ?? []) {
      if (!index.has(to)) {
        visit(to);
        low.set(node, Math.min(low.get(node), low.get(to)));
      } else if (onStack.has(to)) low.set(node, Math.min(low.get(node), index.get(to)));
    }
    if (low.get(node) !== index.get(node)) return;
    const group = [];
    let member;
    do {
      member = stack.pop();
      onStack.delete(member);
      group.push(member);
    } while (member !== node);
    if (group.length > 1 || graph.get(node)?.has(node)) found.push(group);
  };
  for (const node of graph.keys()) if (!index.has(node)) visit(node);
  return found;
}

/** One shortest way round a group of loops(), from its first node in sorted order back to it. */
export function wayRound(graph, group) {
  const members = new Set(group);
  const start = [...group].sort()[0];
  const cameFrom = new Map();
  const queue = [start];
  while (queue.length) {
    const node = queue.shift();
    for (const to of graph.get(node) ?? []) {
      if (!members.has(to)) continue;
      if (to === start) {
        const way = [start];
        for (let at = node; at !== start; at = cameFrom.get(at)) way.splice(1, 0, at);
        return [...way, start];
      }
      if (!cameFrom.has(to)) {
        cameFrom.set(to, node);
        queue.push(to);
      }
    }
  }
  return [start, start];
}

/** The graph of the folders right under dir: an import from one into another; files in dir itself take no part. */
export function folderGraph(graph, dir) {
  const root = path.resolve(dir);
  const folderOf = (file) => {
    const parts = path.relative(root, file).split(path.sep);
    return parts.length > 1 ? parts[0] : null;
  };
  const folders = new Map();
  for (const [file, imported] of graph) {
    const from = folderOf(file);
    if (!from) continue;
    if (!folders.has(from)) folders.set(from, new Set());
    for (const target of imported) {
      const to = folderOf(target);
      if (to && to !== from) folders.get(from).add(to);
    }
  }
  return folders;
}

/** What is wrong with the imports under dir, one text per fault; none when all is well. */
export function importProblems(dir) {
  const root = path.resolve(dir);
  const graph = importGraph(root);
  const show = (file) => path.relative(root, file);
  const problems = loops(graph).map(
    (group) => `import cycle of ${group.length} modules: ${wayRound(graph, group).map(show).join(' -> ')}`,
  );
  const folders = folderGraph(graph, root);
  for (const group of loops(folders)) {
    problems.push(`folders importing each other: ${wayRound(folders, group).join(' -> ')}`);
  }
  return problems;
}

if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) {
  const ui = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'ui');
  const problems = importProblems(ui);
  for (const problem of problems) console.error(problem);
  process.exit(problems.length ? 1 : 0);
}

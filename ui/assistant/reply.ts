// Replies of the analysis prompts: one JSON object, often wrapped in Markdown
// code fences by the provider.

/** What the analysis prompts ask for; every member is optional for the reader. */
export interface AnalysisReply {
  complexity?: number;
  analysis?: string;
  feedback?: string;
  risks?: string[];
  suggestions?: string[];
}

// At each position, leftmost first: an opening fence marked json with the line
// break after it, else three backticks with the line break before them.
const FENCES = /```json\n?|\n?```/g;

/** The reply without its code fences (wherever they stand), trimmed at both ends. */
export function stripCodeFences(reply: string): string {
  return reply.replace(FENCES, '').trim();
}

// Providers answer in their own shape: lists of objects ({"riesgo": "r",
// "detalle": "d"}), lists inside lists, numbers where a text was asked for,
// null. Every member is read for what can be shown as text; the rest is left out.

/** How deep lists and objects are looked into; anything deeper is left out. */
const MAX_DEPTH = 6;

/** The text values inside a value, in order: texts as they are, numbers and booleans written out. */
function textsIn(value: unknown, depth = 0): string[] {
  if (typeof value === 'string') return value.trim() === '' ? [] : [value];
  if (typeof value === 'number') return Number.isFinite(value) ? [String(value)] : [];
  if (typeof value === 'boolean') return [value ? 'sí' : 'no'];
  if (value === null || typeof value !== 'object' || depth >= MAX_DEPTH) return [];
  const parts = Array.isArray(value) ? value : Object.values(value);
  return parts.flatMap((part) => textsIn(part, depth + 1));
}

/** One text made of a value's text values (an object's joined with " — "), or undefined when it holds none. */
function textOf(value: unknown): string | undefined {
  const texts = textsIn(value);
  return texts.length > 0 ? texts.join(' — ') : undefined;
}

/** A list of texts: one entry per item (lists inside it are opened), an object's text values joined into one. */
function listOf(value: unknown, depth = 0): string[] {
  if (!Array.isArray(value)) {
    const text = textOf(value);
    return text === undefined ? [] : [text];
  }
  if (depth >= MAX_DEPTH) return [];
  return value.flatMap((item) => (Array.isArray(item) ? listOf(item, depth + 1) : listOf(item, MAX_DEPTH)));
}

/** A number, also when written as text ("7"); undefined otherwise. */
function numberOf(value: unknown): number | undefined {
  const number = typeof value === 'string' && value.trim() !== '' ? Number(value) : value;
  return typeof number === 'number' && Number.isFinite(number) ? number : undefined;
}

/**
 * The members of a parsed reply that can be shown, each of its own type, or
 * null when the reply is not an object or holds none of them.
 */
export function readAnalysisReply(parsed: unknown): AnalysisReply | null {
  if (parsed === null || typeof parsed !== 'object' || Array.isArray(parsed)) return null;
  const source = parsed as Record<string, unknown>;
  const reply: AnalysisReply = {};
  const complexity = numberOf(source.complexity);
  if (complexity !== undefined) reply.complexity = complexity;
  for (const key of ['analysis', 'feedback'] as const) {
    const text = textOf(source[key]);
    if (text !== undefined) reply[key] = text;
  }
  for (const key of ['risks', 'suggestions'] as const) {
    const list = listOf(source[key]);
    if (list.length > 0) reply[key] = list;
  }
  return Object.keys(reply).length > 0 ? reply : null;
}

/**
 * The AnalysisReply in a provider's reply, or null for an empty reply (nothing
 * to show). Throws when the cleaned reply is not JSON, or not an object with
 * anything to show.
 */
export function parseAnalysisReply(reply: string): AnalysisReply | null {
  if (reply === '') return null;
  const read = readAnalysisReply(JSON.parse(stripCodeFences(reply)));
  if (!read) throw new Error('La respuesta del análisis no se puede leer.');
  return read;
}

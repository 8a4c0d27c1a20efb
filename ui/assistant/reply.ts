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

/**
 * The AnalysisReply in a provider's reply, or null for an empty reply (nothing
 * to show). Throws when the cleaned reply is not one JSON object.
 */
export function parseAnalysisReply(reply: string): AnalysisReply | null {
  if (reply === '') return null;
  const parsed: unknown = JSON.parse(stripCodeFences(reply));
  if (parsed === null || typeof parsed !== 'object' || Array.isArray(parsed)) {
    throw new Error('La respuesta del análisis no es un objeto JSON.');
  }
  return parsed as AnalysisReply;
}

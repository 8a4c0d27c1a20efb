// A tool's reply may come wrapped in one Markdown code fence although the
// prompts ask for none. The fence is removed only where it wraps the whole
// reply: the opening at the very start (with its "html" mark, if any, and one
// line break) and the closing at the very end (with one line break before it).

const FENCE = '```';

export function stripReplyFence(reply: string): string {
  if (!reply.startsWith(FENCE)) return reply;
  const opening = reply.startsWith(`${FENCE}html`) ? /^```html\n?/ : /^```\n?/;
  return reply.replace(opening, '').replace(/\n?```$/, '');
}

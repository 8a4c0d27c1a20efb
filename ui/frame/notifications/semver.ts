// Semantic-version order (major.minor.patch, pre-release below its release,
// build metadata ignored).

interface Version {
  core: [number, number, number];
  pre: string[];
}

const PATTERN =
  /^(0|[1-9]\d*)\.(0|[1-9]\d*)\.(0|[1-9]\d*)(?:-([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?(?:\+[0-9A-Za-z.-]+)?$/;

export function parseVersion(text: string): Version | null {
  const match = PATTERN.exec(text.trim());
  if (!match) return null;
  return {
    core: [Number(match[1]), Number(match[2]), Number(match[3])],
    pre: match[4] ? match[4].split('.') : [],
  };
}

const NUMERIC = /^\d+$/;

function comparePre(a: string[], b: string[]): number {
  if (a.length === 0 || b.length === 0) return b.length - a.length; // a release ranks above its pre-releases
  for (let i = 0; i < Math.min(a.length, b.length); i += 1) {
    const x = a[i] as string;
    const y = b[i] as string;
    if (x === y) continue;
    const xNum = NUMERIC.test(x);
    const yNum = NUMERIC.test(y);
    if (xNum && yNum) return Number(x) - Number(y);
    if (xNum !== yNum) return xNum ? -1 : 1;
    return x < y ? -1 : 1;
  }
  return a.length - b.length;
}

/** Negative, zero or positive as a is lower than, equal to or higher than b. */
export function compareVersions(a: Version, b: Version): number {
  for (let i = 0; i < 3; i += 1) {
    const diff = a.core[i]! - b.core[i]!;
    if (diff !== 0) return diff;
  }
  return comparePre(a.pre, b.pre);
}

/** A release tag without its one leading "v" (v1.0.4 gives 1.0.4; nothing else changes). */
export function releaseVersionOfTag(tag: string): string {
  return tag.startsWith('v') ? tag.slice(1) : tag;
}

/** True only when the tag is a higher semantic version than the running one; unreadable versions never are. */
export function isNewerRelease(tag: string, running: string): boolean {
  const offered = parseVersion(releaseVersionOfTag(tag));
  const current = parseVersion(running);
  return !!offered && !!current && compareVersions(offered, current) > 0;
}

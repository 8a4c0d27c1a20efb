// A first look at a database.json too large to parse whole: one pass over its
// bytes, piece by piece, that checks the JSON structure (brackets, strings,
// commas and colons) and notes where each top-level value and each element of
// a top-level list lies, and which keys the rows of each list carry. The
// values themselves are parsed later, a few rows at a time.

/** Where a top-level member of the document lies: byte ranges [start, end). */
export interface Member {
  key: [number, number];
  value: [number, number];
  /** For a list: each element's range, flattened (start, end, start, end, ...). */
  elements: number[] | null;
  /** For a list: whether every element is an object. */
  allObjects: boolean;
  /** For a list: the keys its rows carry (keys longer than a column name could be are left out). */
  rowKeys: Set<string>;
}

export const NOT_JSON = 'database.json is not JSON';

const OBJECT = 0;
const ARRAY = 1;
// What may come next.
const VALUE = 0;
const KEY = 1; // after a comma inside an object
const KEY_OR_END = 2; // after {
const COLON = 3;
const COMMA_OR_END = 4;
const VALUE_OR_END = 5; // after [
const DONE = 6;

const QUOTE = 0x22;
const BACKSLASH = 0x5c;
const LONGEST_KEY = 64;
const BOM = [0xef, 0xbb, 0xbf];

const isBlank = (b: number) => b === 0x20 || b === 0x0a || b === 0x0d || b === 0x09;
// Letters, digits, + - . : what numbers, true, false and null are made of.
const isScalar = (b: number) =>
  (b >= 0x30 && b <= 0x39) ||
  (b >= 0x61 && b <= 0x7a) ||
  (b >= 0x41 && b <= 0x5a) ||
  b === 0x2d ||
  b === 0x2b ||
  b === 0x2e;

const keyDecoder = new TextDecoder('utf-8', { fatal: true });

export class DocumentScan {
  readonly members: Member[] = [];
  private stack: number[] = [];
  private state = VALUE;
  private inString = false;
  private escaped = false;
  private stringStart = 0;
  private stringIsKey = false;
  private scalarStart = -1;
  private valueStart = 0; // of the current top-level value
  private elementStart = 0; // of the current element of a top-level list
  private member: Member | null = null;
  private keyBytes: number[] | null = null; // a row key being read
  private bom = false;

  /** Feeds the next piece of the document, which starts at byte offset `at`. */
  feed(bytes: Uint8Array, at: number): void {
    let i = 0;
    // A byte-order mark before the document is passed over.
    if (at === 0 && bytes.length > 0) this.bom = bytes[0] === BOM[0];
    while (this.bom && at + i < BOM.length && i < bytes.length) {
      if (bytes[i] !== BOM[at + i]) throw new Error(NOT_JSON);
      i++;
    }
    const n = bytes.length;
    let nextQuote = -1;
    let nextBackslash = -1;
    while (i < n) {
      if (this.inString) {
        if (this.escaped) {
          this.escaped = false;
          this.keep(bytes, i, i + 1);
          i++;
          continue;
        }
        // The next quote and backslash of the piece, n when there is none.
        if (nextQuote < i) {
          nextQuote = bytes.indexOf(QUOTE, i);
          if (nextQuote === -1) nextQuote = n;
        }
        if (nextBackslash < i) {
          nextBackslash = bytes.indexOf(BACKSLASH, i);
          if (nextBackslash === -1) nextBackslash = n;
        }
        if (nextBackslash < nextQuote) {
          this.keep(bytes, i, nextBackslash + 1);
          i = nextBackslash + 1;
          this.escaped = true;
        } else if (nextQuote === n) {
          this.keep(bytes, i, n);
          i = n;
        } else {
          this.keep(bytes, i, nextQuote);
          i = nextQuote + 1;
          this.inString = false;
          this.endString(at + i);
        }
        continue;
      }
      const b = bytes[i]!;
      if (this.scalarStart >= 0) {
        if (isScalar(b)) {
          i++;
          continue;
        }
        this.endValue(this.scalarStart, at + i);
        this.scalarStart = -1;
      }
      if (isBlank(b)) {
        i++;
        continue;
      }
      const pos = at + i;
      i++;
      if (b === QUOTE) {
        if (this.state === KEY || this.state === KEY_OR_END) {
          this.stringIsKey = true;
          if (this.stack.length === 1) this.member = this.newMember(pos);
          this.keyBytes = this.readingRowKey() ? [] : null;
        } else {
          this.startValue(pos);
          this.stringIsKey = false;
        }
        this.inString = true;
        this.stringStart = pos;
      } else if (b === 0x7b || b === 0x5b) {
        this.startValue(pos);
        if (this.stack.length === 0 && b !== 0x7b) throw new Error(NOT_JSON); // the document is an object
        this.stack.push(b === 0x7b ? OBJECT : ARRAY);
        this.state = b === 0x7b ? KEY_OR_END : VALUE_OR_END;
        if (this.stack.length === 2 && b === 0x5b && this.member) this.member.elements = [];
        if (this.stack.length === 3 && b !== 0x7b && this.member) this.member.allObjects = false;
      } else if (b === 0x7d || b === 0x5d) {
        const open = b === 0x7d ? OBJECT : ARRAY;
        const endable = this.state === COMMA_OR_END || this.state === (open === OBJECT ? KEY_OR_END : VALUE_OR_END);
        if (!endable || this.stack.pop() !== open) throw new Error(NOT_JSON);
        this.endValue(-1, pos + 1);
      } else if (b === 0x3a) {
        if (this.state !== COLON) throw new Error(NOT_JSON);
        this.state = VALUE;
      } else if (b === 0x2c) {
        if (this.state !== COMMA_OR_END) throw new Error(NOT_JSON);
        this.state = this.stack[this.stack.length - 1] === OBJECT ? KEY : VALUE;
      } else if (isScalar(b)) {
        if (this.stack.length === 0) throw new Error(NOT_JSON); // the document must be an object
        this.startValue(pos);
        this.scalarStart = pos;
      } else {
        throw new Error(NOT_JSON);
      }
    }
  }

  /** Ends the scan; throws unless the document was exactly one whole object. */
  finish(): void {
    if (this.inString || this.scalarStart >= 0 || this.state !== DONE) throw new Error(NOT_JSON);
  }

  private newMember(keyStart: number): Member {
    const member: Member = {
      key: [keyStart, keyStart],
      value: [0, 0],
      elements: null,
      allObjects: true,
      rowKeys: new Set(),
    };
    this.members.push(member);
    return member;
  }

  /** True when the string about to be read is a key of a row of a top-level list. */
  private readingRowKey(): boolean {
    return this.stack.length === 3 && this.stack[1] === ARRAY && this.stack[2] === OBJECT;
  }

  private keep(bytes: Uint8Array, from: number, to: number): void {
    const kept = this.keyBytes;
    if (!kept) return;
    if (kept.length + (to - from) > LONGEST_KEY * 4) {
      this.keyBytes = null; // too long for a column name: not one of the row keys looked for
      return;
    }
    for (let k = from; k < to; k++) kept.push(bytes[k]!);
  }

  private endString(end: number): void {
    if (!this.stringIsKey) {
      this.endValue(this.stringStart, end);
      return;
    }
    this.state = COLON;
    if (this.stack.length === 1 && this.member) this.member.key = [this.stringStart, end];
    const kept = this.keyBytes;
    this.keyBytes = null;
    if (kept && this.member) {
      const raw = Uint8Array.from(kept);
      try {
        const key = kept.includes(BACKSLASH)
          ? (JSON.parse(`"${keyDecoder.decode(raw)}"`) as string)
          : keyDecoder.decode(raw);
        if (key.length <= LONGEST_KEY) this.member.rowKeys.add(key);
      } catch {
        throw new Error(NOT_JSON);
      }
    }
  }

  private startValue(pos: number): void {
    if (this.state !== VALUE && this.state !== VALUE_OR_END) throw new Error(NOT_JSON);
    const depth = this.stack.length;
    if (depth === 1) this.valueStart = pos;
    else if (depth === 2) this.elementStart = pos;
  }

  /** A value that started at `start` (or a container just closed, start -1) ends at `end`. */
  private endValue(start: number, end: number): void {
    const depth = this.stack.length;
    if (depth === 0) {
      if (start >= 0) throw new Error(NOT_JSON); // a bare scalar or string as the document
      this.state = DONE;
      return;
    }
    this.state = COMMA_OR_END;
    if (depth === 1 && this.member) {
      this.member.value = [start >= 0 ? start : this.valueStart, end];
    } else if (depth === 2 && this.stack[1] === ARRAY && this.member?.elements) {
      const from = start >= 0 ? start : this.elementStart;
      this.member.elements.push(from, end);
      if (start >= 0) this.member.allObjects = false; // a scalar or a string, not a row
    }
  }
}

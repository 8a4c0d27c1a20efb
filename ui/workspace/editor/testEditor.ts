// A chapter editor engine without React, for tests.

import { Editor } from '@tiptap/react';
import { chapterExtensions } from './extensions';

export function testEditor(content: string, lexicon: readonly string[] = []): Editor {
  return new Editor({ extensions: chapterExtensions(lexicon), content });
}

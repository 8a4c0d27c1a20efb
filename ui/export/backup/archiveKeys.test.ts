import { afterEach, describe, expect, it } from 'vitest';
import { installBridge, removeBridge } from '../../data/testing/fakeHost';
import { dropKey, passKeys, passRowKeys, protectUnmarked } from './archiveKeys';

// A key service that marks what it protects, as the host does.
const sealed: string[] = [];
function fakeKeyring() {
  sealed.length = 0;
  return installBridge((cmd, args) => {
    if (cmd !== 'plugin:keyring|protect') throw `Command ${cmd} not found`;
    const { text } = args as { text: string };
    sealed.push(text);
    return `qmk1:${btoa(text)}`;
  });
}
afterEach(removeBridge);

describe('keys on their way through an archive', () => {
  it.each([
    [
      'unmarked keys protected, protected and empty ones unchanged, as text',
      '{"openai":"sk-claro","gemini":"qmk1:AAAA","claude":""}',
      `{"openai":"qmk1:${btoa('sk-claro')}","gemini":"qmk1:AAAA","claude":""}`,
      ['sk-claro'],
    ],
    ['an object (fallback rows) stays an object', { claude: 'k-1' }, { claude: `qmk1:${btoa('k-1')}` }, ['k-1']],
    ['text with nothing to protect stays the very same text', '{ "openai": "" }', '{ "openai": "" }', []],
    ['no keys at all', '{}', '{}', []],
    ['null', null, null, []],
    ['text that does not parse (it may be a key itself)', 'sk-suelta', '{}', []],
    ['a list', '["sk-a"]', '{}', []],
  ])('inside the host: %s', async (_, stored, expected, protectedKeys) => {
    fakeKeyring();
    expect(await passKeys(stored, protectUnmarked)).toEqual(expected);
    expect(sealed).toEqual(protectedKeys);
  });

  it('outside the host every key becomes empty, the members stay', async () => {
    expect(await passKeys({ openai: 'sk-a', gemini: 'qmk1:x', claude: '' }, dropKey)).toEqual({
      openai: '',
      gemini: '',
      claude: '',
    });
  });

  it('touches only the ai_metadata of the settings rows; a failing key service fails the pass', async () => {
    fakeKeyring();
    const rows = [{ id: 1, name: 'sk-no-es-clave', ai_metadata: '{"openai":"sk-b"}' }, { id: 2 }];
    expect(await passRowKeys(rows, protectUnmarked)).toEqual([
      { id: 1, name: 'sk-no-es-clave', ai_metadata: `{"openai":"qmk1:${btoa('sk-b')}"}` },
      { id: 2 },
    ]);
    installBridge(() => {
      throw 'the key store is not available';
    });
    await expect(passRowKeys(rows, protectUnmarked)).rejects.toBe('the key store is not available');
  });
});

import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { PROTECTED_MARK, type Keyring } from '../assistant/keys';
import { DEFAULT_FORM, formFromStored, keysToStore, profileColumns } from './settingsForm';
import { initialTab, shownTab } from './tabs';

const KEY = 'sk-live-abcdef123456';

/** A fake key protection: the mark and the text backwards; values holding "broken" never open. */
function fakeKeyring(failProtect = false) {
  const keyring: Keyring = {
    protect: vi.fn(async (text: string) => {
      if (failProtect) throw 'the key store could not be opened';
      return PROTECTED_MARK + [...text].reverse().join('');
    }),
    unprotect: vi.fn(async (value: string) => {
      if (value.includes('broken')) throw 'the protected value could not be read';
      return [...value.slice(PROTECTED_MARK.length)].reverse().join('');
    }),
  };
  return keyring;
}
const sealed = (text: string) => PROTECTED_MARK + [...text].reverse().join('');

let errors: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  errors = vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('formFromStored', () => {
  it('keeps the defaults without a stored row and for null columns', async () => {
    expect((await formFromStored(null, null)).form).toEqual(DEFAULT_FORM);
    const { form } = await formFromStored(
      { name: 'Ana', alias: null, avatar: null, ai_provider: null, theme: 'solar-flare' },
      null,
    );
    expect(form).toMatchObject({ name: 'Ana', alias: '', avatar: null, ai_provider: 'openai', theme: 'solar-flare' });
  });

  it('reads socials: none gives three empty links, an object as it is, text parsed, bad text none', async () => {
    expect((await formFromStored({ socials: null }, null)).form.socials).toEqual(DEFAULT_FORM.socials);
    expect((await formFromStored({ socials: '{}' }, null)).form.socials).toEqual({});
    expect((await formFromStored({ socials: { web: 'a.es' } }, null)).form.socials).toEqual({ web: 'a.es' });
    expect((await formFromStored({ socials: '{"web": ' }, null)).form.socials).toEqual({});
    expect(errors).toHaveBeenCalledWith('Error parsing JSON:', expect.any(SyntaxError));
  });

  it('logs a bad ai_metadata without quoting it and reads no keys', async () => {
    const { form } = await formFromStored({ ai_metadata: `{"openai": "${KEY}"` }, null);
    expect(form.ai_metadata).toEqual({ openai: '', gemini: '', claude: '' });
    expect(errors).toHaveBeenCalledWith('Error parsing JSON:', 'SyntaxError');
    expect(JSON.stringify(errors.mock.calls)).not.toContain(KEY);
  });

  it('switches the assistant on only for the number 1', async () => {
    for (const [stored, on] of [
      [1, true],
      [0, false],
      ['1', false],
      [true, false],
    ] as const) {
      expect((await formFromStored({ ai_enabled: stored }, null)).form.ai_enabled).toBe(on);
    }
  });

  it('inside the host turns protected keys back, takes unmarked ones as typed and shows unreadable ones empty', async () => {
    const stored = { openai: sealed(KEY), gemini: 'AIza-clear', claude: `${PROTECTED_MARK}broken` };
    const { form, keys } = await formFromStored({ ai_metadata: JSON.stringify(stored) }, fakeKeyring());
    expect(form.ai_metadata).toEqual({ openai: KEY, gemini: 'AIza-clear', claude: '' });
    expect(keys).toEqual({ stored, unreadable: ['claude'] });
  });

  it('outside the host keeps the keys as stored', async () => {
    const { form } = await formFromStored({ ai_metadata: { openai: KEY } }, null);
    expect(form.ai_metadata).toEqual({ openai: KEY, gemini: '', claude: '' });
  });
});

describe('keysToStore', () => {
  const stored = { openai: sealed('old'), gemini: 'AIza-clear', claude: `${PROTECTED_MARK}broken-value` };

  it('protects every typed key, stores "" for none, and keeps an unreadable key the author did not retype', async () => {
    const form = { ...DEFAULT_FORM, ai_metadata: { openai: KEY, gemini: 'AIza-clear', claude: '' } };
    const keys = { stored, unreadable: ['claude'] };
    expect(await keysToStore(form, keys, new Set(), fakeKeyring())).toEqual({
      openai: sealed(KEY),
      gemini: sealed('AIza-clear'),
      claude: `${PROTECTED_MARK}broken-value`,
    });
    const retyped = { ...form, ai_metadata: { ...form.ai_metadata, claude: 'sk-ant-new' } };
    expect((await keysToStore(retyped, keys, new Set(['claude'] as const), fakeKeyring())).claude).toBe(
      sealed('sk-ant-new'),
    );
  });

  it('rejects when a key cannot be protected', async () => {
    const form = { ...DEFAULT_FORM, ai_metadata: { openai: KEY, gemini: '', claude: '' } };
    await expect(keysToStore(form, { stored, unreadable: [] }, new Set(), fakeKeyring(true))).rejects.toBe(
      'the key store could not be opened',
    );
  });
});

it('the profile save stores the seven fields, socials and keys as JSON text', () => {
  const form = {
    ...DEFAULT_FORM,
    name: 'Ana',
    alias: '@ana',
    socials: { web: 'a.es' },
    ai_enabled: true,
    ai_provider: 'claude',
  };
  expect(profileColumns(form, { openai: '', gemini: '', claude: 'qmk1:x' })).toEqual({
    name: 'Ana',
    alias: '@ana',
    avatar: null,
    socials: '{"web":"a.es"}',
    ai_enabled: 1,
    ai_provider: 'claude',
    ai_metadata: '{"openai":"","gemini":"","claude":"qmk1:x"}',
  });
});

it.each([
  [null, 'profile'],
  ['', 'profile'],
  ['ai', 'ai'],
  ['system', 'system'],
  ['visual', 'visual'],
  ['colores', 'visual'],
])('the tab value %j opens the %s tab', (query, tab) => {
  expect(shownTab(initialTab(query))).toBe(tab);
});

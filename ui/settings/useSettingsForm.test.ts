import { act, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { PROTECTED_MARK } from '../assistant/keys';
import { emptySqlAnswer, installBridge, removeBridge, type CommandArgs } from '../data/testing/fakeHost';
import { useSettingsForm } from './useSettingsForm';

const STORED_KEYS = JSON.stringify({ openai: `${PROTECTED_MARK}sealed`, gemini: '', claude: '' });

/** The host as these tests need it: the settings row, key protection, and every statement recorded. */
function host({ failSelect = false, failProtect = false } = {}) {
  const executed: CommandArgs[] = [];
  installBridge((cmd, args) => {
    if (cmd === 'plugin:sql|load') return args.db;
    if (cmd === 'plugin:sql|select') {
      if (args.query !== 'SELECT * FROM settings WHERE id = 1') return [];
      if (failSelect) throw 'database is locked';
      return [
        {
          id: 1,
          name: 'Ana',
          alias: '@ana',
          socials: '{}',
          ai_enabled: 1,
          ai_provider: 'openai',
          ai_metadata: STORED_KEYS,
        },
      ];
    }
    if (cmd === 'plugin:sql|execute') {
      executed.push(args);
      return [1, 0];
    }
    if (cmd === 'plugin:keyring|unprotect') return 'sk-openai';
    if (cmd === 'plugin:keyring|protect') {
      if (failProtect) throw 'the key store could not be opened';
      return `${PROTECTED_MARK}new`;
    }
    if (cmd.startsWith('plugin:sql|')) return emptySqlAnswer(cmd, args);
    throw `Command ${cmd} not allowed by ACL`;
  });
  return { profileSaves: () => executed.filter((args) => args.query?.startsWith('UPDATE settings SET name')) };
}

const reload = vi.fn();
beforeEach(() => {
  reload.mockClear();
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => {
  removeBridge();
  vi.restoreAllMocks();
});

describe('useSettingsForm inside the host', () => {
  it('ends the spinner when the settings cannot be read, and then refuses to save the defaults over them', async () => {
    const { profileSaves } = host({ failSelect: true });
    const { result } = renderHook(() => useSettingsForm(reload));
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current.loadFailed).toBe(true);
    expect(result.current.message?.type).toBe('error');
    await act(() => result.current.save());
    expect(profileSaves()).toEqual([]);
    expect(result.current.busy).toBe(false);
  });

  it('saves nothing when a key cannot be protected, ends busy and says so', async () => {
    const { profileSaves } = host({ failProtect: true });
    const { result } = renderHook(() => useSettingsForm(reload));
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current.form.ai_metadata.openai).toBe('sk-openai');
    await act(() => result.current.save());
    expect(profileSaves()).toEqual([]);
    expect(result.current.busy).toBe(false);
    expect(result.current.message).toEqual({
      message: 'No se pudieron proteger las llaves de API. No se ha guardado ningún cambio.',
      type: 'error',
    });
  });

  it('saves the seven fields with the keys protected, then reloads 1500 ms later', async () => {
    const { profileSaves } = host();
    const { result } = renderHook(() => useSettingsForm(reload));
    await waitFor(() => expect(result.current.loading).toBe(false));
    vi.useFakeTimers();
    try {
      act(() => result.current.setKey('gemini', 'AIza-typed'));
      await act(() => result.current.save());
      expect(profileSaves().map((args) => args.values)).toEqual([
        [
          'Ana',
          '@ana',
          null,
          '{}',
          1,
          'openai',
          JSON.stringify({ openai: `${PROTECTED_MARK}new`, gemini: `${PROTECTED_MARK}new`, claude: '' }),
        ],
      ]);
      expect(result.current.message?.message).toBe('Perfil actualizado correctamente. Recargando...');
      expect(reload).not.toHaveBeenCalled();
      await act(() => vi.advanceTimersByTimeAsync(1500));
      expect(reload).toHaveBeenCalledTimes(1);
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('useSettingsForm outside the host', () => {
  it('keeps the switch, provider and keys as typed in the fallback store, and reads them back on', async () => {
    localStorage.clear();
    const first = renderHook(() => useSettingsForm(reload));
    await waitFor(() => expect(first.result.current.loading).toBe(false));
    act(() => first.result.current.update({ ai_enabled: true, ai_provider: 'claude' }));
    act(() => first.result.current.setKey('claude', 'sk-ant-typed'));
    await act(() => first.result.current.save());
    first.unmount();

    const second = renderHook(() => useSettingsForm(reload));
    await waitFor(() => expect(second.result.current.loading).toBe(false));
    expect(second.result.current.form).toMatchObject({
      ai_enabled: true,
      ai_provider: 'claude',
      ai_metadata: { openai: '', gemini: '', claude: 'sk-ant-typed' },
    });
  });
});

// The settings page's state: the form loaded once, the save with its busy
// flag, the avatar pick and the page's messages.

import { useCallback, useEffect, useRef, useState } from 'react';
import type { AiProvider } from '../assistant';
import { isDesktopHost } from '../data/bridge';
import { logFailure } from '../data/failure';
import { pictureFailureText, readPickedPicture } from '../shared/images/pickedPicture';
import { editedSince } from '../shared/keepEdits';
import { saveUserAvatar } from '../shared/images/pictureStore';
import { usePageNotice } from '../shared/usePageNotice';
import { DEFAULT_FORM, NO_STORED_KEYS, type KeyState, type SettingsForm } from './settingsForm';
import { loadSettings, saveSettings } from './settingsStore';

export const RELOAD_AFTER_SAVE_MS = 1500;

/** How long the page's own messages stay. */
export const MESSAGE_MS = 5000;

export const reloadWindow = () => window.location.reload();

/** Shown in place of the reload when the author went on typing while the save ran. */
export const SAVED_KEEP_EDITING = 'Perfil actualizado correctamente. Los últimos cambios aún no se han guardado.';

/** reloadPage reloads the whole page after a save (the window's reload unless a test gives another). */
export function useSettingsForm(reloadPage: () => void = reloadWindow) {
  const [form, setForm] = useState<SettingsForm>(DEFAULT_FORM);
  const [loading, setLoading] = useState(true);
  const [loadFailed, setLoadFailed] = useState(false);
  const [busy, setBusy] = useState(false);
  const keys = useRef<KeyState>(NO_STORED_KEYS);
  const edited = useRef(new Set<AiProvider>());
  const latestForm = useRef(form);
  latestForm.current = form;
  const { notice: message, showNotice: showMessage, closeNotice: closeMessage } = usePageNotice(MESSAGE_MS);

  useEffect(() => {
    let current = true;
    loadSettings().then(
      (loaded) => {
        if (!current) return;
        keys.current = loaded.keys;
        setForm(loaded.form);
        setLoading(false);
      },
      (error: unknown) => {
        if (!current) return;
        logFailure('Failed to load settings:', error);
        setLoadFailed(true);
        setLoading(false);
        showMessage('No se pudieron leer los ajustes. Los cambios no se pueden guardar ahora.', 'error');
      },
    );
    return () => {
      current = false;
    };
  }, [showMessage]);

  const update = useCallback((patch: Partial<SettingsForm>) => setForm((shown) => ({ ...shown, ...patch })), []);

  /** Replaces one provider's key and leaves the other two. */
  const setKey = useCallback((provider: AiProvider, key: string) => {
    edited.current.add(provider);
    setForm((shown) => ({ ...shown, ai_metadata: { ...shown.ai_metadata, [provider]: key } }));
  }, []);

  /**
   * Stores the form, then reloads the page so the frame shows the new profile;
   * when the author typed while the save ran (or before the reload), the page
   * stays with what was typed, for another save.
   */
  const save = useCallback(async () => {
    if (loadFailed) return;
    setBusy(true);
    const sent = form;
    const keepsEdits = () => editedSince(sent, latestForm.current);
    try {
      const outcome = await saveSettings(sent, keys.current, edited.current);
      if (outcome === 'keysNotProtected') {
        showMessage('No se pudieron proteger las llaves de API. No se ha guardado ningún cambio.', 'error');
        return;
      }
      if (keepsEdits()) {
        showMessage(SAVED_KEEP_EDITING, 'success');
        return;
      }
      showMessage('Perfil actualizado correctamente. Recargando...', 'success');
      setTimeout(() => {
        if (keepsEdits()) showMessage(SAVED_KEEP_EDITING, 'success');
        else reloadPage();
      }, RELOAD_AFTER_SAVE_MS);
    } catch (error) {
      logFailure('Failed to save settings:', error);
      showMessage('No se pudieron guardar los cambios.', 'error');
    } finally {
      setBusy(false);
    }
  }, [form, loadFailed, reloadPage, showMessage]);

  const pickAvatar = useCallback(
    async (file: File | undefined) => {
      if (!file) return;
      try {
        const dataUrl = await readPickedPicture(file);
        const avatar = isDesktopHost() ? await saveUserAvatar(dataUrl) : dataUrl;
        setForm((shown) => ({ ...shown, avatar }));
        showMessage('Miniatura de avatar actualizada (Pulsa guardar para confirmar)', 'success');
      } catch (error) {
        logFailure('Avatar error:', error);
        showMessage(pictureFailureText(error, 'Error al procesar imagen'), 'error');
      }
    },
    [showMessage],
  );

  return {
    form,
    loading,
    loadFailed,
    busy,
    setBusy,
    message,
    showMessage,
    closeMessage,
    update,
    setKey,
    save,
    pickAvatar,
  };
}

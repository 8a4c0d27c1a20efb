import { m } from 'motion/react';
import { useEffect, useState } from 'react';
import { useSearchParams } from 'react-router';
import { PageLoading } from '../frame';
import { cn } from '../shared/cn';
import { AiTab } from './AiTab';
import { PageMessageBox } from './PageMessageBox';
import { ProfileTab } from './ProfileTab';
import { SaveButton } from './SaveButton';
import { SystemTab } from './SystemTab';
import { initialTab, SETTINGS_TABS, shownTab } from './tabs';
import { useBackupTools } from './useBackupTools';
import { reloadWindow, useSettingsForm } from './useSettingsForm';
import { VisualTab } from './VisualTab';

/** The page of route /settings: profile, assistant, theme and system tools. */
export default function SettingsPage() {
  const [params] = useSearchParams();
  const queryTab = params.get('tab');
  const [tab, setTab] = useState(() => initialTab(queryTab));
  const settings = useSettingsForm();
  const { form, busy, loadFailed, save } = settings;
  const tools = useBackupTools({
    setBusy: settings.setBusy,
    showMessage: settings.showMessage,
    reloadPage: reloadWindow,
  });

  useEffect(() => {
    if (queryTab) setTab(queryTab);
  }, [queryTab]);

  if (settings.loading) return <PageLoading />;
  const shown = shownTab(tab);

  return (
    <div className="mx-auto flex max-w-6xl flex-col gap-8">
      <header>
        <h1 className="font-display text-4xl font-bold text-white">Ajustes</h1>
        <p className="mt-2 text-text-primary/50">Gestiona tu perfil y los datos de tu sistema.</p>
      </header>

      <nav
        role="tablist"
        aria-label="Secciones de ajustes"
        className="no-scrollbar flex gap-8 overflow-x-auto border-b border-white/10"
      >
        {SETTINGS_TABS.map(({ id, label }) => (
          <button
            key={id}
            type="button"
            role="tab"
            aria-selected={shown === id}
            onClick={() => setTab(id)}
            className={cn(
              'shrink-0 border-b-2 pb-4 text-sm font-bold whitespace-nowrap transition-colors',
              shown === id ? 'border-brand text-white' : 'border-transparent text-text-primary/50 hover:text-white',
            )}
          >
            {label}
          </button>
        ))}
      </nav>

      <m.div key={shown} role="tabpanel" initial={{ opacity: 0, y: 10 }} animate={{ opacity: 1, y: 0 }}>
        {shown === 'profile' && (
          <ProfileTab
            form={form}
            update={settings.update}
            pickAvatar={(file) => void settings.pickAvatar(file)}
            busy={busy}
            canSave={!loadFailed}
            save={() => void save()}
          />
        )}
        {shown === 'system' && (
          <SystemTab
            busy={busy}
            restoring={tools.restoring}
            onBackup={() => void tools.backup()}
            onRestore={(file) => void tools.restore(file)}
          />
        )}
        {shown === 'ai' && <AiTab form={form} update={settings.update} setKey={settings.setKey} />}
        {shown === 'visual' && <VisualTab />}
      </m.div>

      {/* A solid bar at the window's bottom that the page scrolls under, as under the header: the
          save button and the message lie side by side in it and cover no line of a card. */}
      {(shown !== 'profile' || settings.message) && (
        <div
          data-testid="settings-bar"
          className="sticky bottom-0 z-40 flex flex-wrap items-center justify-end gap-3 border-t border-glass-border bg-background py-4"
        >
          <PageMessageBox message={settings.message} onClose={settings.closeMessage} />
          {shown !== 'profile' && (
            <SaveButton label="Guardar Ajustes" busy={busy} disabled={loadFailed} onSave={() => void save()} floating />
          )}
        </div>
      )}
    </div>
  );
}

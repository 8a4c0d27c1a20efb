import { Check, Palette } from 'lucide-react';
import { APP_THEMES, useTheme } from '../frame';
import { cn } from '../shared/cn';
import { SettingsCard } from './SettingsCard';

/** The theme cards: picking one applies and stores it at once, without the form's save. */
export function VisualTab() {
  const { currentTheme, setTheme } = useTheme();
  return (
    <SettingsCard title="Tema del Sistema" icon={Palette}>
      <div className="grid grid-cols-1 gap-4 sm:grid-cols-2 xl:grid-cols-3">
        {APP_THEMES.map((theme) => {
          const current = theme.id === currentTheme.id;
          return (
            <button
              key={theme.id}
              type="button"
              aria-pressed={current}
              onClick={() => void setTheme(theme.id)}
              style={{
                backgroundColor: theme.colors.background,
                borderColor: current ? theme.colors.brand : undefined,
              }}
              className={cn(
                'relative flex flex-col gap-4 rounded-2xl border-2 p-5 text-left transition-transform hover:-translate-y-0.5',
                !current && 'border-white/10',
              )}
            >
              {current && (
                <span
                  className="absolute top-3 right-3 rounded-full p-1 text-white"
                  style={{ backgroundColor: theme.colors.brand }}
                >
                  <Check size={14} />
                </span>
              )}
              <span>
                <span className="block font-bold" style={{ color: theme.colors.text }}>
                  {theme.name}
                </span>
                <span className="text-xs tracking-wider uppercase" style={{ color: `${theme.colors.text}80` }}>
                  Personalizado
                </span>
              </span>
              <span className="flex gap-2">
                <span className="size-4 rounded-full" style={{ backgroundColor: theme.colors.brand }} />
                <span
                  className="size-4 rounded-full border border-white/10"
                  style={{ backgroundColor: theme.colors.surface }}
                />
              </span>
              <span
                className="flex h-6 items-center gap-2 rounded-lg px-2"
                style={{ backgroundColor: theme.colors.surface }}
                aria-hidden="true"
              >
                <span className="size-2 rounded-full" style={{ backgroundColor: theme.colors.brand }} />
                <span className="h-1.5 flex-1 rounded-full bg-white/10" />
              </span>
            </button>
          );
        })}
      </div>
    </SettingsCard>
  );
}

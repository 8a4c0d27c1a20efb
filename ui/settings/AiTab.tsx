import { Cpu, Lock, Settings, ShieldCheck, Zap } from 'lucide-react';
import { m } from 'motion/react';
import type { AiProvider } from '../assistant';
import { cn } from '../shared/cn';
import { SettingsCard, TextField } from './SettingsCard';
import type { SettingsForm } from './settingsForm';

const PROVIDER_CARDS: readonly { id: AiProvider; label: string }[] = [
  { id: 'openai', label: 'ChatGPT (OpenAI)' },
  { id: 'gemini', label: 'Gemini (Google)' },
  { id: 'claude', label: 'Claude (Anthropic)' },
];

interface AiTabProps {
  form: SettingsForm;
  update: (patch: Partial<SettingsForm>) => void;
  setKey: (provider: AiProvider, key: string) => void;
}

export function AiTab({ form, update, setKey }: AiTabProps) {
  const on = form.ai_enabled;
  const provider = form.ai_provider as AiProvider;
  return (
    <div className="flex flex-col gap-8">
      <section className="glass flex items-center gap-5 rounded-3xl p-6 md:p-8">
        <div className={cn('rounded-2xl p-3', on ? 'bg-brand/20 text-brand' : 'bg-white/5 text-text-primary/40')}>
          <Zap size={24} className={cn(on && 'animate-pulse')} />
        </div>
        <div className="min-w-0 flex-1">
          <h2 className="text-lg font-bold text-white">Asistencia por Inteligencia Artificial</h2>
          <p className="text-sm text-text-primary/50">
            Activa o desactiva todas las funciones experimentales de IA en el sistema.
          </p>
        </div>
        <button
          type="button"
          role="switch"
          aria-checked={on}
          aria-label="Asistencia por Inteligencia Artificial"
          onClick={() => update({ ai_enabled: !on })}
          className={cn(
            'relative h-8 w-[4.5rem] shrink-0 rounded-full transition-colors',
            on ? 'bg-brand' : 'bg-white/10',
          )}
        >
          <m.span
            className="absolute top-1 left-1 size-6 rounded-full bg-white shadow"
            animate={{ x: on ? 40 : 0 }}
            transition={{ type: 'spring', stiffness: 500, damping: 35 }}
          />
        </button>
      </section>

      {on && (
        <>
          <div className="flex items-start gap-4 rounded-3xl border border-emerald-500/20 bg-emerald-500/5 p-6">
            <ShieldCheck size={22} className="mt-0.5 shrink-0 text-emerald-400" />
            <div>
              <h3 className="font-bold text-emerald-300">Compromiso de Privacidad</h3>
              <p className="mt-1 text-sm text-text-primary/70">
                Quillmere utiliza las APIs oficiales de los proveedores. Según sus términos de uso empresarial (API), tu
                información <strong className="text-white">no es utilizada para entrenar sus modelos</strong>. Tu
                creatividad permanece privada.
              </p>
            </div>
          </div>

          <SettingsCard title="Motor de IA" icon={Cpu}>
            <div role="radiogroup" aria-label="Motor de IA" className="grid grid-cols-1 gap-4 lg:grid-cols-3">
              {PROVIDER_CARDS.map((card) => {
                const chosen = form.ai_provider === card.id;
                return (
                  <button
                    key={card.id}
                    type="button"
                    role="radio"
                    aria-checked={chosen}
                    onClick={() => update({ ai_provider: card.id })}
                    className={cn(
                      'flex items-center gap-3 rounded-2xl border p-4 text-left font-bold transition-all',
                      chosen
                        ? 'border-brand bg-brand/10 text-white'
                        : 'border-white/10 text-text-primary/60 hover:border-white/20',
                    )}
                  >
                    <span
                      className={cn(
                        'flex size-5 shrink-0 items-center justify-center rounded-full border-2',
                        chosen ? 'border-brand' : 'border-white/20',
                      )}
                    >
                      {chosen && <span className="size-2.5 rounded-full bg-brand" />}
                    </span>
                    {card.label}
                  </button>
                );
              })}
            </div>
          </SettingsCard>

          <SettingsCard
            title="Llaves de API (Local Only)"
            icon={Lock}
            aside={<Settings size={18} className="text-text-primary/30" />}
          >
            <p className="mb-6 text-sm text-text-primary/50">
              Ingresa tu llave personal para el proveedor seleccionado. Las llaves se almacenan de forma local y nunca
              salen de tu ordenador salvo para las peticiones a la API.
            </p>
            <TextField
              key={provider}
              label={`API KEY: ${form.ai_provider}`}
              type="password"
              autoComplete="off"
              placeholder="sk-..."
              value={form.ai_metadata[provider] ?? ''}
              onChange={(key) => setKey(provider, key)}
            />
          </SettingsCard>
        </>
      )}
    </div>
  );
}

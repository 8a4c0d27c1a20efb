import { AtSign, Bird, Camera, Globe, Share2, UserCircle } from 'lucide-react';
import { useRef } from 'react';
import { LocalImage } from '../shared/images/LocalImage';
import { InstagramIcon } from './InstagramIcon';
import { SaveButton } from './SaveButton';
import { SettingsCard, TextField } from './SettingsCard';
import type { SettingsForm } from './settingsForm';
import type { SocialLinks } from '../data/types';

interface ProfileTabProps {
  form: SettingsForm;
  update: (patch: Partial<SettingsForm>) => void;
  pickAvatar: (file: File | undefined) => void;
  busy: boolean;
  canSave: boolean;
  save: () => void;
}

export function ProfileTab({ form, update, pickAvatar, busy, canSave, save }: ProfileTabProps) {
  const picker = useRef<HTMLInputElement>(null);
  const social = (key: keyof SocialLinks) => ({
    value: form.socials[key] ?? '',
    onChange: (value: string) => update({ socials: { ...form.socials, [key]: value } }),
  });

  return (
    <div className="grid grid-cols-1 gap-8 lg:grid-cols-[18rem_1fr]">
      <div className="glass flex flex-col items-center gap-4 self-start rounded-3xl p-8 text-center">
        <div className="relative">
          <div className="flex size-36 items-center justify-center overflow-hidden rounded-3xl border border-white/10 bg-black/30">
            {form.avatar ? (
              <LocalImage src={form.avatar} alt="Avatar" className="size-full object-cover" />
            ) : (
              <UserCircle size={72} className="text-text-primary/30" />
            )}
          </div>
          <button
            type="button"
            aria-label="Cambiar avatar"
            onClick={() => picker.current?.click()}
            className="absolute -right-3 -bottom-3 rounded-2xl bg-brand p-3 text-white shadow-lg shadow-brand/30 transition-transform hover:scale-105"
          >
            <Camera size={18} />
          </button>
          <input
            ref={picker}
            type="file"
            accept="image/*"
            hidden
            data-testid="avatar-file"
            onChange={(event) => {
              pickAvatar(event.target.files?.[0]);
              event.target.value = '';
            }}
          />
        </div>
        <div className="min-w-0 max-w-full">
          <p className="truncate text-xl font-bold text-white">{form.name || 'Tu Nombre'}</p>
          <p className="truncate text-sm text-brand">{form.alias || '@usuario'}</p>
        </div>
      </div>

      <div className="flex min-w-0 flex-col gap-8">
        <SettingsCard title="Información Básica">
          <div className="grid grid-cols-1 gap-6 lg:grid-cols-2">
            <TextField label="Nombre Público" value={form.name} onChange={(name) => update({ name })} />
            <TextField
              label="Alias / Identificador"
              icon={AtSign}
              placeholder="autor_quillmere"
              value={form.alias}
              onChange={(alias) => update({ alias })}
            />
          </div>
        </SettingsCard>
        <SettingsCard title="Redes Sociales" icon={Share2}>
          <div className="flex flex-col gap-6">
            <TextField label="X (Twitter)" icon={Bird} {...social('twitter')} />
            <TextField label="Instagram" icon={InstagramIcon} placeholder="@usuario" {...social('instagram')} />
            <TextField label="Sitio Web / Portfolio" icon={Globe} {...social('web')} />
          </div>
        </SettingsCard>
        <div className="flex justify-end">
          <SaveButton label="Guardar Cambios" busy={busy} disabled={!canSave} onSave={save} />
        </div>
      </div>
    </div>
  );
}

import type { LucideIcon } from 'lucide-react';
import type { ComponentType, ReactNode } from 'react';
import { cn } from '../shared/cn';

interface SettingsCardProps {
  title: string;
  icon?: LucideIcon;
  /** Shown at the right end of the heading. */
  aside?: ReactNode;
  className?: string;
  children: ReactNode;
}

/** A titled card of the settings page. */
export function SettingsCard({ title, icon: Icon, aside, className, children }: SettingsCardProps) {
  return (
    <section className={cn('glass rounded-3xl p-6 md:p-8', className)}>
      <h2 className="mb-6 flex items-center gap-3 text-lg font-bold text-white">
        {Icon && <Icon size={20} className="text-brand" />}
        <span className="flex-1">{title}</span>
        {aside}
      </h2>
      {children}
    </section>
  );
}

interface TextFieldProps {
  label: string;
  value: string;
  onChange: (value: string) => void;
  icon?: ComponentType<{ size?: number }>;
  placeholder?: string;
  type?: 'text' | 'password';
  autoComplete?: string;
}

/** A labelled text field with an optional icon at its start. */
export function TextField({
  label,
  value,
  onChange,
  icon: Icon,
  placeholder,
  type = 'text',
  autoComplete,
}: TextFieldProps) {
  return (
    <label className="flex flex-col gap-2">
      <span className="text-xs font-bold tracking-wider text-text-primary/50 uppercase">{label}</span>
      <span className="relative flex items-center">
        {Icon && (
          <span className="pointer-events-none absolute left-4 text-text-primary/40">
            <Icon size={18} />
          </span>
        )}
        <input
          type={type}
          value={value}
          placeholder={placeholder}
          autoComplete={autoComplete}
          spellCheck={false}
          onChange={(event) => onChange(event.target.value)}
          className={cn(
            'w-full rounded-xl border border-white/10 bg-black/20 py-3 pr-4 text-white transition-colors outline-none placeholder:text-text-primary/30 focus:border-brand/60',
            Icon ? 'pl-12' : 'pl-4',
          )}
        />
      </span>
    </label>
  );
}

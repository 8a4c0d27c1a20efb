import { Eye, EyeOff, Flag, LoaderCircle, MapPin, Palette, ScrollText, Sparkles, Target, Users } from 'lucide-react';
import { cn } from '../../../shared/cn';
import type { Character } from '../../../data/types';
import type { OpenChapter } from '../../model/types';
import type { SidebarUpdate } from '../ChapterSidebar';
import { fieldClass, SidebarSection } from '../parts';
import { ArcFields } from './ArcFields';
import { CastPresent } from './CastPresent';

interface DetailsTabProps {
  chapter: OpenChapter;
  cast: readonly Character[];
  update: SidebarUpdate;
  summaryBusy: boolean;
  onSummarize: () => void;
}

const LINE_FIELDS = [
  { field: 'objective', title: 'Objetivo de la Escena', icon: Target, placeholder: 'Ej: Revelar la traición de X...' },
  { field: 'location', title: 'Ubicación', icon: MapPin, placeholder: 'Ej: La Ciudadela de Invierno' },
] as const;

/** "Detalles": every field writes its column on every change. */
export function DetailsTab({ chapter, cast, update, summaryBusy, onSummarize }: DetailsTabProps) {
  const published = chapter.status === 'published';
  return (
    <div className="flex flex-col gap-6">
      <SidebarSection
        title=" Resumen del Capítulo"
        icon={ScrollText}
        action={
          <button
            type="button"
            title="Generar resumen con IA"
            disabled={summaryBusy}
            onClick={onSummarize}
            className="flex shrink-0 items-center gap-1 rounded-lg bg-brand/10 px-2 py-1 text-[10px] font-bold whitespace-nowrap text-brand transition-colors hover:bg-brand/20 disabled:opacity-60"
          >
            {summaryBusy ? <LoaderCircle size={12} className="animate-spin" /> : <Sparkles size={12} />}
            {summaryBusy ? 'Generando...' : 'Auto-resumir'}
          </button>
        }
      >
        <textarea
          rows={5}
          value={chapter.summary ?? ''}
          aria-label="Resumen del Capítulo"
          placeholder="¿Qué sucede en este capítulo? Escribe una breve sinopsis..."
          onChange={(event) => update('summary', event.target.value)}
          className={cn(fieldClass, 'resize-none leading-relaxed')}
        />
      </SidebarSection>
      {LINE_FIELDS.map(({ field, title, icon, placeholder }) => (
        <SidebarSection key={field} title={` ${title}`} icon={icon}>
          <input
            value={chapter[field] ?? ''}
            aria-label={title}
            placeholder={placeholder}
            onChange={(event) => update(field, event.target.value)}
            className={fieldClass}
          />
        </SidebarSection>
      ))}
      <SidebarSection title=" Arcos y Visualización" icon={Palette}>
        <ArcFields
          color={chapter.plotting_color}
          arcName={chapter.arc_name ?? ''}
          tension={chapter.tension_level}
          onColor={(color) => update('plotting_color', color)}
          onArcName={(name) => update('arc_name', name)}
          onTension={(level) => update('tension_level', level)}
        />
      </SidebarSection>
      <SidebarSection title=" Personajes en Escena" icon={Users}>
        <CastPresent ids={chapter.characters} cast={cast} onChange={(ids) => update('characters', ids)} />
      </SidebarSection>
      <SidebarSection title=" Estado del Capítulo" icon={Flag}>
        <button
          type="button"
          role="switch"
          aria-checked={published}
          onClick={() => update('status', published ? 'draft' : 'published')}
          className={cn(
            'flex items-center gap-3 rounded-xl border p-3 text-left transition-colors',
            published ? 'border-emerald-500/30 bg-emerald-500/10' : 'border-white/5 bg-black/20',
          )}
        >
          {published ? (
            <Eye size={18} className="text-emerald-400" />
          ) : (
            <EyeOff size={18} className="text-text-primary/40" />
          )}
          <span className="flex flex-col">
            <span className={cn('text-sm font-bold', published ? 'text-emerald-300' : 'text-text-primary/80')}>
              {published ? 'Publicado' : 'Borrador'}
            </span>
            <span className="text-[11px] text-text-primary/40">Visibilidad del capítulo</span>
          </span>
        </button>
      </SidebarSection>
    </div>
  );
}

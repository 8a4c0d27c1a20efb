import { BookOpen, Globe, Plus, Type, Users } from 'lucide-react';
import { useState } from 'react';
import { Link, useNavigate } from 'react-router';
import { CharacterSheet, useSheetLists, useSheetSession } from '../characters';
import { useModals } from '../frame';
import { LIBRARY_ADDRESS, workspaceAddress } from '../shared/addresses';
import { grouped } from '../shared/formats';
import { DailyProgress, StreakBadge } from './DashboardHeader';
import { NovelCard } from './NovelCard';
import { AddCharacterTile, RecentCharacterCard } from './RecentCharacterCard';
import { StatCard } from './StatCard';
import { streakBadgeLook } from './streak';
import { SuggestionCard, SuggestionDialog } from './SuggestionCard';
import { RECENT_CHARACTERS, type DashboardData } from './dashboardData';
import { useDashboard } from './useDashboard';

const sectionTitle = 'font-display text-xl font-bold text-white';

function Totals({ totals }: { totals: DashboardData['totals'] }) {
  return (
    <div className="grid grid-cols-2 gap-4 lg:grid-cols-4">
      <StatCard title="Palabras Totales" value={grouped(totals.words)} icon={Type} trend="+1.2k hoy" color="brand" />
      <StatCard title="Personajes" value={totals.characters} icon={Users} trend="Vivos y activos" color="brand" />
      <StatCard
        title="Ubicaciones"
        value={totals.locations}
        icon={Globe}
        trend="Explorando tu universo"
        color="brand"
      />
      <StatCard title="Capítulos" value={totals.chapters} icon={BookOpen} trend="En progreso" color="brand" />
    </div>
  );
}

/** The start page: greeting, streak, today's progress, totals, latest novels and characters, a suggestion. */
export default function DashboardPage() {
  const navigate = useNavigate();
  const { openCreateNovelModal } = useModals();
  const dashboard = useDashboard();
  const sheetLists = useSheetLists();
  const sheet = useSheetSession({
    defaultNovelId: () => null,
    reload: dashboard.load,
    successToast: 'Cambios guardados correctamente',
  });
  const [detailsOpen, setDetailsOpen] = useState(false);
  const { novels, characters, totals, progress, settings, suggestion } = dashboard;

  if (dashboard.loading) {
    return (
      <div role="status" className="loading-late flex h-[60vh] flex-col items-center justify-center gap-4">
        <div className="size-12 animate-spin rounded-full border-t-2 border-brand" />
        <p className="text-sm text-text-primary/60">Iniciando Quillmere...</p>
      </div>
    );
  }

  const create = () => openCreateNovelModal(() => void dashboard.load());
  const streak = settings?.streak ?? 0;

  return (
    <div className="mx-auto flex max-w-7xl flex-col gap-8">
      {dashboard.failed && (
        <p role="alert" className="rounded-2xl border border-red-500/30 bg-red-500/10 p-4 text-sm text-red-300">
          No se pudieron cargar los datos del panel.
        </p>
      )}
      <header className="flex flex-wrap items-end justify-between gap-6">
        <div className="flex flex-col gap-4">
          <div className="flex flex-wrap items-center gap-3">
            <h1 className="font-display text-3xl font-bold text-white sm:text-4xl">
              Bienvenido, <span className="text-brand">{settings?.name || 'Escritor'}</span>
            </h1>
            <StreakBadge streak={streak} look={streakBadgeLook(settings)} />
          </div>
          <p className="text-text-primary/50">Tu universo está esperando por ti.</p>
          <DailyProgress words={progress.words} goal={progress.goal} onEditGoal={dashboard.editGoal} />
        </div>
        <button
          type="button"
          onClick={create}
          className="flex items-center gap-2 rounded-xl bg-brand px-6 py-3 text-sm font-bold text-white shadow-lg shadow-brand/20 transition-all hover:brightness-110"
        >
          <Plus size={18} />
          Nueva Obra
        </button>
      </header>

      <Totals totals={totals} />

      <div className="grid gap-8 xl:grid-cols-3">
        <section className="flex flex-col gap-4 xl:col-span-2" aria-labelledby="latest-novels">
          <div className="flex items-center justify-between">
            <h2 id="latest-novels" className={sectionTitle}>
              Mis Novelas
            </h2>
            <Link to={LIBRARY_ADDRESS} className="text-sm font-semibold text-brand hover:underline">
              Ver todas
            </Link>
          </div>
          <div className="grid grid-cols-2 gap-4 lg:grid-cols-4">
            {novels.map((novel, index) => (
              <NovelCard
                key={novel.id}
                novel={novel}
                index={index}
                onOpen={() => void navigate(workspaceAddress(novel.id))}
                onNewChapter={() => void navigate(workspaceAddress(novel.id, true))}
                onToggleArchive={() => dashboard.toggleArchive(novel)}
                onDelete={() => dashboard.remove(novel)}
              />
            ))}
            <button
              type="button"
              onClick={create}
              className="flex aspect-[3/4] flex-col items-center justify-center gap-3 rounded-3xl border-2 border-dashed border-glass-border text-text-primary/50 transition-colors hover:border-brand/50 hover:text-brand"
            >
              <Plus size={28} />
              <span className="text-sm font-bold">Nueva Novela</span>
            </button>
          </div>
        </section>

        <section className="flex flex-col gap-4" aria-labelledby="recent-characters">
          <h2 id="recent-characters" className={sectionTitle}>
            Personajes Recientes
          </h2>
          <div className="flex flex-col gap-3">
            {characters.map((character, index) => (
              <RecentCharacterCard
                key={character.id}
                name={character.name}
                story={character.novel_title || 'Sin historia'}
                image={character.image}
                index={index}
                onOpen={() => {
                  sheet.open({ ...character, novel_title: character.novel_title ?? undefined });
                  void sheetLists.refresh();
                }}
              />
            ))}
            {characters.length < RECENT_CHARACTERS && (
              <AddCharacterTile shownCards={characters.length} onAdd={() => void navigate('/personajes')} />
            )}
          </div>
        </section>
      </div>

      {suggestion && (
        <>
          <SuggestionCard suggestion={suggestion} onDetails={() => setDetailsOpen(true)} />
          <SuggestionDialog
            suggestion={suggestion}
            isOpen={detailsOpen}
            onClose={() => setDetailsOpen(false)}
            onAction={() => {
              setDetailsOpen(false);
              void navigate(suggestion.link);
            }}
          />
        </>
      )}
      <CharacterSheet {...sheet.sheetProps} {...sheetLists.listProps} />
    </div>
  );
}

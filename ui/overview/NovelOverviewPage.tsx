import { BookOpen, ChevronLeft, FilePlus, FileText, Library, Plus, Settings, ShieldCheck, Users } from 'lucide-react';
import { m } from 'motion/react';
import { useState, type ReactNode } from 'react';
import { useNavigate, useSearchParams } from 'react-router';
import { CastPanel } from '../characters';
import { PageLoading } from '../frame';
import type { NovelSummary } from '../library';
import { LIBRARY_ADDRESS, workspaceAddress } from '../shared/addresses';
import { CategoryChip } from '../shared/CategoryChip';
import { grouped } from '../shared/formats';
import { LocalImage } from '../shared/images/LocalImage';
import { NovelCover } from '../shared/NovelCover';
import { TabBar, type TabEntry } from '../shared/TabBar';
import { wantedNovelId } from './novelOverview';
import { useNovelOverview } from './useNovelOverview';

type Tab = 'capitulos' | 'personajes' | 'notas';

const TABS: readonly TabEntry<Tab>[] = [
  { id: 'capitulos', label: 'Capítulos', icon: BookOpen },
  { id: 'personajes', label: 'Personajes', icon: Users },
  { id: 'notas', label: 'Notas', icon: Settings },
];

const primaryButton =
  'flex items-center gap-2 rounded-xl bg-brand px-5 py-2.5 text-sm font-bold text-white shadow-lg shadow-brand/20 transition-all hover:brightness-110';

function BackButton() {
  const navigate = useNavigate();
  return (
    <button
      type="button"
      onClick={() => void navigate(LIBRARY_ADDRESS)}
      className="flex items-center gap-1 text-sm font-bold tracking-wider text-text-primary/60 transition-colors hover:text-white"
    >
      <ChevronLeft size={18} />
      VOLVER
    </button>
  );
}

function Notice({ title, children }: { title: string; children?: ReactNode }) {
  return (
    <div className="flex h-[60vh] flex-col items-center justify-center gap-4 text-center">
      <h1 className="font-display text-3xl font-bold text-white">{title}</h1>
      {children}
      <BackButton />
    </div>
  );
}

function Hero({ novel }: { novel: NovelSummary }) {
  return (
    <section className="relative overflow-hidden rounded-3xl border border-glass-border">
      <div className="absolute inset-0 overflow-hidden">
        <LocalImage
          src={novel.image}
          alt="Background"
          className="aspect-[21/9] size-full scale-110 object-cover opacity-20 blur-xl"
        />
        <div className="absolute inset-0 bg-gradient-to-t from-background via-background/70 to-brand/10" />
      </div>
      <div className="relative flex flex-col gap-6 p-6 lg:flex-row lg:items-end lg:p-10">
        <div className="w-36 shrink-0 overflow-hidden rounded-2xl shadow-2xl transition-transform duration-500 hover:scale-105 lg:w-48">
          <NovelCover image={novel.image} title="Cover" className="aspect-[3/4] w-full" />
        </div>
        <div className="flex min-w-0 flex-1 flex-col gap-3">
          {novel.saga ? (
            <div className="flex flex-wrap gap-2" data-testid="saga-chips">
              <span className="flex items-center gap-1.5 rounded-full bg-brand/20 px-3 py-1 text-xs font-bold text-brand">
                <Library size={14} />
                Saga: {novel.saga}
              </span>
              <span className="flex items-center gap-1.5 rounded-full bg-white/5 px-3 py-1 text-xs font-bold text-text-primary/70">
                <ShieldCheck size={14} className="animate-pulse text-green-400" />
                Sincronización Inteligente
              </span>
            </div>
          ) : null}
          <h1 className="font-display text-3xl font-bold break-words text-white lg:text-5xl">{novel.title}</h1>
          <div className="flex flex-wrap gap-1.5">
            {novel.categories.map((category) => (
              <CategoryChip key={category} label={category} />
            ))}
          </div>
        </div>
        <dl className="flex shrink-0 gap-8 lg:text-right">
          <div>
            <dd className="text-2xl font-bold text-white" data-testid="overview-words">
              {grouped(novel.total_word_count)}
            </dd>
            <dt className="text-xs tracking-wider text-text-primary/50 uppercase">Palabras Totales</dt>
          </div>
          <div>
            <dd className="text-2xl font-bold text-white" data-testid="overview-chapters">
              {novel.chapter_count}
            </dd>
            <dt className="text-xs tracking-wider text-text-primary/50 uppercase">Capítulos</dt>
          </div>
        </dl>
      </div>
    </section>
  );
}

function ChaptersTab({ novel, onNewChapter }: { novel: NovelSummary; onNewChapter: () => void }) {
  return (
    <div className="flex flex-col gap-6">
      <div className="flex flex-wrap items-center justify-between gap-4">
        <h2 className="font-display text-xl font-bold text-white">Lista de Capítulos</h2>
        <button type="button" onClick={onNewChapter} className={primaryButton}>
          <Plus size={16} />
          Nuevo Capítulo
        </button>
      </div>
      {novel.chapter_count === 0 && (
        <div className="flex flex-col items-center gap-4 rounded-3xl border-2 border-dashed border-glass-border p-10 text-center">
          <FileText size={40} className="text-text-primary/30" />
          <h3 className="font-display text-lg font-bold text-white">El papel espera tus palabras</h3>
          <p className="max-w-md text-sm text-text-primary/50">
            No has creado ningún capítulo aún. Comienza tu historia creando el primer capítulo.
          </p>
          <button type="button" onClick={onNewChapter} className={primaryButton}>
            <FilePlus size={16} />
            Escribir Prólogo
          </button>
        </div>
      )}
    </div>
  );
}

function NotesTab({ label, onOrganize }: { label: string; onOrganize: () => void }) {
  return (
    <div className="glass flex flex-col items-center gap-4 rounded-3xl p-10 text-center">
      <Settings size={36} className="text-brand" />
      <h2 className="font-display text-xl font-bold text-white">Apartado de {label}</h2>
      <p className="max-w-lg text-sm text-text-primary/60">
        Aquí podrás gestionar todo el material de apoyo para tu novela. Crea fichas detalladas de {label.toLowerCase()}{' '}
        para mantener la coherencia de tu universo.
      </p>
      <button type="button" onClick={onOrganize} className={primaryButton}>
        Comenzar a organizar
      </button>
    </div>
  );
}

/** The presentation page of one novel (route /novela?id=N). */
export default function NovelOverviewPage() {
  const navigate = useNavigate();
  const [params] = useSearchParams();
  const state = useNovelOverview(wantedNovelId(params.get('id')));
  const [tab, setTab] = useState<Tab>('capitulos');

  if (state.kind === 'loading') return <PageLoading />;
  if (state.kind === 'missing') return <Notice title="Novela no encontrada" />;
  if (state.kind === 'failed')
    return (
      <Notice title="No se pudo cargar la novela">
        <p className="text-sm text-text-primary/50">Inténtalo de nuevo en unos momentos.</p>
      </Notice>
    );

  const { novel, allNovels, activeNovelIds } = state.overview;
  const current = TABS.find((candidate) => candidate.id === tab) ?? TABS[0]!;

  return (
    <div className="mx-auto flex max-w-6xl flex-col gap-6">
      <div>
        <BackButton />
      </div>
      <Hero novel={novel} />
      <TabBar tabs={TABS} tab={tab} onTab={setTab} />
      <m.div
        key={tab}
        role="tabpanel"
        initial={{ opacity: 0, y: 10 }}
        animate={{ opacity: 1, y: 0 }}
        transition={{ duration: 0.2 }}
      >
        {tab === 'capitulos' ? (
          <ChaptersTab novel={novel} onNewChapter={() => void navigate(workspaceAddress(novel.id, true))} />
        ) : tab === 'personajes' ? (
          <CastPanel novelId={novel.id} activeNovelIds={activeNovelIds} allNovels={allNovels} onBack={() => {}} />
        ) : (
          <NotesTab label={current.label} onOrganize={() => void navigate(workspaceAddress(novel.id))} />
        )}
      </m.div>
    </div>
  );
}

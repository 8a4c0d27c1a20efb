import { ArrowRight, Globe, Library } from 'lucide-react';
import { m } from 'motion/react';
import { useLocalImage } from '../../shared/images/useLocalImage';
import { novelCount, type World } from './worlds';

interface WorldCardProps {
  world: World;
  index: number;
  onClick: () => void;
}

/** A world of the picker: its picture, novel count, kind and name. */
export function WorldCard({ world, index, onClick }: WorldCardProps) {
  const url = useLocalImage(world.image);
  return (
    <m.button
      type="button"
      data-testid="world-card"
      initial={{ opacity: 0, y: 20 }}
      animate={{ opacity: 1, y: 0 }}
      transition={{ delay: index * 0.1 }}
      whileHover={{ y: -8 }}
      onClick={onClick}
      className="group glass glass-hover relative flex flex-col overflow-hidden rounded-3xl text-left"
    >
      <div className="relative aspect-video w-full overflow-hidden bg-surface-low/40">
        {url ? (
          <img
            src={url}
            alt=""
            className="size-full object-cover transition-transform duration-500 group-hover:scale-105"
          />
        ) : (
          <Globe size={56} className="absolute inset-0 m-auto text-text-primary/15" />
        )}
        <div className="absolute inset-0 bg-gradient-to-t from-background via-background/30 to-transparent" />
        <span className="absolute top-4 left-4 flex items-center gap-1.5 rounded-md bg-black/50 px-2 py-1 text-[10px] font-bold tracking-wider text-white uppercase backdrop-blur">
          <Library size={12} />
          {novelCount(world.novels.length)}
        </span>
      </div>
      <div className="flex flex-1 flex-col gap-2 p-6 pt-3">
        <span className="text-[10px] font-black tracking-[0.2em] text-brand uppercase">
          {world.isSaga ? 'Saga' : 'Mundo Independiente'}
        </span>
        <h3 className="font-display text-xl font-bold text-white">{world.name}</h3>
        <span className="mt-auto flex items-center gap-2 pt-3 text-xs font-bold text-text-primary/50 transition-colors group-hover:text-white">
          Gestionar Mundo <ArrowRight size={14} />
        </span>
      </div>
    </m.button>
  );
}

import { Handle, Position, type NodeProps } from '@xyflow/react';
import { BookOpen, Flame, Pencil, User } from 'lucide-react';
import { memo } from 'react';
import { cn } from '../../../shared/cn';
import { litDots, tensionOf } from '../model/tension';
import type { ChapterCardNode as CardNode } from '../model/types';
import { useBoardActions } from './boardActions';

const ARC_COLOR = '#ec4899';

/** A chapter on the board: arc strip with tension dots, index tile, title, arc, synopsis, cast and footer. */
export const ChapterCardNode = memo(function ChapterCardNode({ data, selected }: NodeProps<CardNode>) {
  const { editChapter } = useBoardActions();
  const { chapter } = data;
  const color = chapter.plotting_color || ARC_COLOR;
  const tension = tensionOf(chapter.tension_level);
  return (
    <div
      data-testid="plot-card"
      data-dimmed={data.isDimmed ? 'true' : 'false'}
      className={cn(
        'relative flex min-h-[180px] w-[280px] flex-col rounded-2xl border bg-[#16181d] shadow-xl transition-all duration-300',
        selected ? 'scale-105 border-brand shadow-brand/20' : 'border-white/10',
        data.isDimmed && 'scale-95 opacity-20 grayscale',
      )}
    >
      <Handle
        type="target"
        position={Position.Left}
        id="left"
        className="!size-3 !border-2 !border-[#16181d] !bg-brand"
      />
      <div
        className="flex h-3 items-center justify-end gap-1 rounded-t-2xl px-3"
        style={{ backgroundColor: color, opacity: 0.8 }}
      >
        {litDots(tension).map((lit, i) => (
          <span
            key={i}
            data-testid="tension-dot"
            data-lit={lit ? 'true' : 'false'}
            className={cn('size-1.5 rounded-full', lit ? 'bg-white' : 'bg-black/40')}
          />
        ))}
      </div>
      <div className="flex flex-1 flex-col gap-2 p-4">
        <div className="flex items-center gap-3">
          <span
            className="flex size-9 shrink-0 items-center justify-center rounded-xl text-sm font-bold"
            style={{ backgroundColor: `${color}15`, border: `1px solid ${color}30`, color }}
          >
            {data.index ?? ''}
          </span>
          <div className="min-w-0 flex-1">
            <p className="truncate text-sm font-bold text-white" title={data.title}>
              {data.title}
            </p>
            <div className="mt-1 flex items-center gap-2 text-[10px] font-semibold text-text-primary/50 uppercase">
              <span className="flex items-center gap-1 rounded-md bg-white/5 px-1.5 py-0.5">
                <Flame size={10} /> Tensión: {tension}
              </span>
              <span className="truncate" style={{ color }}>
                {chapter.arc_name || 'Historia'}
              </span>
            </div>
          </div>
        </div>
        <p className="line-clamp-4 text-xs leading-relaxed text-text-primary/60 italic">
          {data.summary || 'Sin sinopsis definida...'}
        </p>
        {chapter.characters.length > 0 ? (
          <div className="flex flex-wrap gap-1">
            {chapter.characters.map((id) => (
              <span
                key={id}
                data-testid="card-character"
                className={cn(
                  'flex size-5 items-center justify-center rounded-full',
                  id === data.selectedChar ? 'bg-brand text-white' : 'bg-white/10 text-text-primary/50',
                )}
              >
                <User size={11} />
              </span>
            ))}
          </div>
        ) : null}
        <div className="mt-auto flex items-center gap-2 border-t border-white/5 pt-2 text-[10px] text-text-primary/40">
          <span className="flex items-center gap-1">
            <BookOpen size={11} /> {data.wordCount} PAL
          </span>
          {chapter.location ? (
            <span className="min-w-0 truncate" style={{ color: `${color}99` }}>
              📍 {chapter.location}
            </span>
          ) : null}
          <button
            type="button"
            aria-label="Editar capítulo"
            title="Editar capítulo"
            onClick={() => editChapter(chapter)}
            className="nodrag ml-auto rounded-lg p-1.5 text-text-primary/50 transition-colors hover:bg-brand/20 hover:text-brand"
          >
            <Pencil size={13} />
          </button>
        </div>
      </div>
      <Handle
        type="source"
        position={Position.Right}
        id="right"
        className="!size-3 !border-2 !border-[#16181d] !bg-brand"
      />
    </div>
  );
});

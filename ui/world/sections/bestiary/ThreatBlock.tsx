import { Skull } from 'lucide-react';
import { m } from 'motion/react';
import { SHEET_CARD } from '../../../sheets';
import { threatLook } from './bestiary';
import { RangeInput } from '../../../shared/RangeInput';

/** "Nivel de Amenaza Térmico": the score over its tinted card, the skull and the slider from 1 to 100. */
export function ThreatBlock({ score, onChange }: { score: number; onChange: (score: number) => void }) {
  const look = threatLook(score);
  return (
    <section
      data-testid="threat-block"
      data-tint={look.tint}
      className={`${SHEET_CARD} flex flex-col gap-6 p-8`}
      style={{ backgroundColor: `${look.tint}1a` }}
    >
      <header className="flex items-center justify-between gap-4">
        <h3 className="flex items-center gap-3 text-xs font-black tracking-[0.2em] text-slate-300 uppercase">
          <m.span
            data-testid="threat-skull"
            data-pulsing={look.pulsing}
            animate={look.pulsing ? { scale: [1, 1.2, 1] } : { scale: 1 }}
            transition={look.pulsing ? { duration: 1, repeat: Infinity } : { duration: 0 }}
            className={look.pulsing ? 'text-red-500' : 'text-white'}
          >
            <Skull size={20} />
          </m.span>
          Nivel de Amenaza Térmico
        </h3>
        <span
          data-testid="threat-score"
          className="font-display text-5xl font-bold"
          style={{ color: look.text, textShadow: look.glow }}
        >
          {score}%
        </span>
      </header>
      <RangeInput
        label="Nivel de Amenaza Térmico"
        min={1}
        max={100}
        value={score}
        onChange={onChange}
        className="h-3 w-full cursor-pointer appearance-none rounded-full"
        style={{ background: 'linear-gradient(to right, #10b981 0%, #f59e0b 50%, #ff0000 100%)' }}
      />
      <div className="flex justify-between text-[10px] font-black tracking-widest uppercase">
        <span className="text-emerald-400">Inofensivo</span>
        <span className="text-amber-400">Peligroso</span>
        <span className="text-red-500">Clase S</span>
      </div>
    </section>
  );
}

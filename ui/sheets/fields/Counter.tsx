/** The figure beside a section's search field: how many records the section holds. */
export function Counter({ label, value, color }: { label: string; value: number; color: string }) {
  return (
    <div className="glass flex items-center gap-3 rounded-2xl px-5 py-2">
      <span className="font-display text-2xl font-bold" style={{ color }}>
        {value}
      </span>
      <span className="text-[10px] font-black tracking-[0.2em] text-text-primary/50 uppercase">{label}</span>
    </div>
  );
}

export function CategoryChip({ label }: { label: string }) {
  return (
    <span className="rounded-md border border-glass-border bg-white/5 px-2 py-0.5 text-[10px] font-semibold tracking-wider text-text-primary/70 uppercase">
      {label}
    </span>
  );
}

import type { LucideIcon } from 'lucide-react';

export interface StatCardProps {
  title: string;
  value: string | number;
  icon: LucideIcon;
  trend: string;
  color: 'brand';
}

/** One total of the library with its fixed trend chip. */
export function StatCard({ title, value, icon: Icon, trend }: StatCardProps) {
  return (
    <div data-testid="stat-card" className="glass flex flex-col gap-3 rounded-3xl p-5">
      <div className="flex items-center justify-between">
        <span className="flex size-10 items-center justify-center rounded-2xl bg-brand/15 text-brand">
          <Icon size={20} />
        </span>
        <span className="rounded-full bg-brand/10 px-2.5 py-1 text-[10px] font-bold text-brand">{trend}</span>
      </div>
      <div>
        <p className="text-2xl font-bold text-white" data-testid="stat-value">
          {value}
        </p>
        <p className="text-xs tracking-wider text-text-primary/50 uppercase">{title}</p>
      </div>
    </div>
  );
}

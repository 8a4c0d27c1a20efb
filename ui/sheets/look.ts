// The dark sheet surface every block is drawn on.

export const SHEET_CARD =
  'rounded-[32px] border border-[#2b303b] bg-[#14161a] transition-colors hover:border-[#3a4150]';

export const SHEET_INPUT =
  'w-full rounded-xl border border-[#2b303b] bg-[#1f232b] px-4 py-2.5 text-sm text-slate-200 outline-none transition-colors placeholder:text-slate-600 focus:border-blue-500/60';

export const SHEET_LABEL = 'text-[10px] font-black tracking-[0.2em] text-slate-500 uppercase';

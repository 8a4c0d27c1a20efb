// A part of the window that fails while it is drawn (a stored value of a shape
// the code did not expect) is replaced by a notice in place, and the rest of
// the window stays: the frame, the sidebar, the sheet's unsaved draft.

import { AlertTriangle } from 'lucide-react';
import { Component, type ReactNode } from 'react';
import { errorText, logFailure } from '../data/failure';

interface FailureBoundaryProps {
  /** The console's fixed text for a failure here, such as "Page render failed:". */
  failureText: string;
  /** Shown in place of the children once they failed; retry draws them again. */
  fallback: (retry: () => void, error: unknown) => ReactNode;
  /** Told once the children failed, before the fallback is shown. */
  onFailure?: () => void;
  children: ReactNode;
}

interface FailureBoundaryState {
  failed: boolean;
  error: unknown;
}

/** The one kind of component React lets catch a failure of its children while they are drawn is a class. */
export class FailureBoundary extends Component<FailureBoundaryProps, FailureBoundaryState> {
  state: FailureBoundaryState = { failed: false, error: null };

  static getDerivedStateFromError(error: unknown): FailureBoundaryState {
    return { failed: true, error };
  }

  componentDidCatch(error: unknown): void {
    logFailure(this.props.failureText, error);
    this.props.onFailure?.();
  }

  private retry = () => this.setState({ failed: false, error: null });

  render() {
    return this.state.failed ? this.props.fallback(this.retry, this.state.error) : this.props.children;
  }
}

interface FailureNoticeProps {
  title: string;
  message: ReactNode;
  error: unknown;
  /** The buttons under the message. */
  children?: ReactNode;
}

/** What the user sees in place of the part that failed: what happened, the error's text, and what to do. */
export function FailureNotice({ title, message, error, children }: FailureNoticeProps) {
  return (
    <div
      role="alert"
      className="mx-auto flex w-full max-w-2xl flex-col gap-4 rounded-3xl border border-amber-500/30 bg-amber-500/5 p-8 text-slate-200 [overflow-wrap:anywhere]"
    >
      <div className="flex items-center gap-3">
        <AlertTriangle size={22} className="shrink-0 text-amber-400" />
        <h2 className="font-display text-xl font-bold text-white">{title}</h2>
      </div>
      <p className="text-sm leading-relaxed text-slate-300">{message}</p>
      <p className="rounded-xl bg-black/30 px-3 py-2 font-mono text-xs text-slate-400">Detalle: {errorText(error)}</p>
      {children && <div className="flex flex-wrap gap-3">{children}</div>}
    </div>
  );
}

/** A button of the notice. */
export function NoticeButton({
  onClick,
  children,
  primary = false,
}: {
  onClick: () => void;
  children: ReactNode;
  primary?: boolean;
}) {
  return (
    <button
      type="button"
      onClick={onClick}
      className={
        primary
          ? 'rounded-xl bg-brand px-5 py-2.5 text-sm font-bold text-white hover:brightness-110'
          : 'rounded-xl border border-white/10 px-5 py-2.5 text-sm font-semibold text-slate-300 hover:bg-white/5 hover:text-white'
      }
    >
      {children}
    </button>
  );
}

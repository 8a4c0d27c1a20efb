import { useCallback, useMemo, useRef, useState, type ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { MotionFeatures } from '../layout/MotionFeatures';
import { ConfirmationModal } from './ConfirmationModal';
import { createNovel, loadSagaNames } from './createNovel';
import { ModalContext } from './ModalContext';
import { CreateNovelModal, DailyGoalModal, PromptModal } from './onDemand';
import { ToastStack } from './ToastStack';
import { withToast } from './toastList';
import type { ConfirmationOptions, NovelDraft, PromptOptions, ToastMessage, ToastType } from './types';
import { logFailure } from '../../data/failure';
import { FailureBoundary, FailureNotice, NoticeButton } from '../../shared/FailureBoundary';

const NO_CONFIRMATION: ConfirmationOptions = { title: '', message: '', onConfirm: () => {}, type: 'danger' };
const NO_PROMPT: PromptOptions = { title: '', description: '', placeholder: '', defaultValue: '', onConfirm: () => {} };

interface DailyGoalArgs {
  currentGoal: number;
  onSave: (goal: number) => void;
}

/** Owns one instance of each shared dialog and the toast stack for the whole page load. */
export function ModalProvider({ children }: { children: ReactNode }) {
  const navigate = useNavigate();
  const [createOpen, setCreateOpen] = useState(false);
  const [sagas, setSagas] = useState<string[]>([]);
  const onCreated = useRef<(() => void) | undefined>(undefined);
  const [confirmOpen, setConfirmOpen] = useState(false);
  const [confirmation, setConfirmation] = useState<ConfirmationOptions>(NO_CONFIRMATION);
  const [goalOpen, setGoalOpen] = useState(false);
  const [goal, setGoal] = useState<DailyGoalArgs>({ currentGoal: 1000, onSave: () => {} });
  const [promptOpen, setPromptOpen] = useState(false);
  const [prompt, setPrompt] = useState<PromptOptions>(NO_PROMPT);
  const [toasts, setToasts] = useState<ToastMessage[]>([]);

  const showToast = useCallback((message: string, type: ToastType = 'info', duration = 3000) => {
    setToasts((list) => withToast(list, message, type, duration));
  }, []);
  const removeToast = useCallback((id: string) => setToasts((list) => list.filter((t) => t.id !== id)), []);

  const openCreateNovelModal = useCallback((callback?: () => void) => {
    onCreated.current = callback;
    setCreateOpen(true);
    loadSagaNames().then(setSagas, (error: unknown) => {
      logFailure('Error loading sagas:', error);
      setSagas([]);
    });
  }, []);

  const saveNewNovel = useCallback(
    async (draft: NovelDraft) => {
      try {
        await createNovel(draft);
      } catch (error) {
        logFailure('Error creating novel:', error);
        showToast('No se pudo crear la novela. Inténtalo de nuevo.', 'error');
        throw error;
      }
      setCreateOpen(false);
      const callback = onCreated.current;
      onCreated.current = undefined;
      callback?.();
      // A new navigation state remounts the library page, which reads the list again.
      void navigate('/novelas', { state: { refresh: Date.now() } });
    },
    [navigate, showToast],
  );

  const value = useMemo(
    () => ({
      openCreateNovelModal,
      openConfirmation: (options: ConfirmationOptions) => {
        setConfirmation(options);
        setConfirmOpen(true);
      },
      openDailyGoalModal: (currentGoal: number, onSave: (goal: number) => void) => {
        setGoal({ currentGoal, onSave });
        setGoalOpen(true);
      },
      openPrompt: (options: PromptOptions) => {
        setPrompt(options);
        setPromptOpen(true);
      },
      showToast,
    }),
    [openCreateNovelModal, showToast],
  );

  const closeDialogs = () => {
    setCreateOpen(false);
    setConfirmOpen(false);
    setGoalOpen(false);
    setPromptOpen(false);
  };

  return (
    <ModalContext.Provider value={value}>
      {/* Every page and dialog lies inside the dialog service: the animation features are given here. */}
      <MotionFeatures>
        {children}
        <FailureBoundary
          failureText="Dialog render failed:"
          fallback={(retry, error) => (
            <div className="fixed inset-0 z-[100001] flex items-center justify-center bg-black/70 p-6">
              <div className="w-full max-w-2xl rounded-3xl bg-[#14161a]">
                <FailureNotice
                  title="No se pudo mostrar este diálogo"
                  message="Nada se ha guardado ni modificado con él. Ciérralo y vuelve a intentarlo."
                  error={error}
                >
                  <NoticeButton
                    primary
                    onClick={() => {
                      closeDialogs();
                      retry();
                    }}
                  >
                    Cerrar
                  </NoticeButton>
                </FailureNotice>
              </div>
            </div>
          )}
        >
          <CreateNovelModal
            isOpen={createOpen}
            onClose={() => setCreateOpen(false)}
            onSave={saveNewNovel}
            existingSagas={sagas}
          />
          <ConfirmationModal isOpen={confirmOpen} onClose={() => setConfirmOpen(false)} {...confirmation} />
          <DailyGoalModal isOpen={goalOpen} onClose={() => setGoalOpen(false)} {...goal} />
          <PromptModal
            isOpen={promptOpen}
            onClose={() => setPromptOpen(false)}
            {...prompt}
            onConfirm={prompt.onConfirm ?? (() => {})}
          />
        </FailureBoundary>
        <ToastStack toasts={toasts} onClose={removeToast} />
      </MotionFeatures>
    </ModalContext.Provider>
  );
}

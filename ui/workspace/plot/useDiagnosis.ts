import { useCallback, useState } from 'react';
import { analyzeText } from '../../assistant';
import { useModals } from '../../frame';
import { errorText, logFailure } from '../../data/failure';
import { diagnosisPrompt, plotMap } from './model/diagnosis';
import type { BoardChapter, BoardRelation } from './model/types';

/** "Diagnóstico IA": the chapters and relations go to the writing assistant, the reply comes back in a dialog. */
export function useDiagnosis(chapters: readonly BoardChapter[], relations: readonly BoardRelation[]) {
  const { openConfirmation, showToast } = useModals();
  const [busy, setBusy] = useState(false);

  const diagnose = useCallback(async () => {
    setBusy(true);
    try {
      const reply = await analyzeText('', diagnosisPrompt(plotMap(chapters, relations)));
      if (reply) {
        openConfirmation({
          title: 'Diagnóstico de Trama (IA)',
          message: reply,
          confirmText: 'Entendido',
          type: 'info',
          onConfirm: () => undefined,
        });
      } else {
        showToast('Es necesario configurar una API Key para usar esta función.', 'error');
      }
    } catch (error) {
      logFailure('Plot diagnosis failed:', error);
      // The reason with it: the assistant switched off, a missing key, the provider's own answer.
      const reason = errorText(error).trim();
      showToast(reason ? `Error en el diagnóstico: ${reason}` : 'Error en el diagnóstico', 'error');
    } finally {
      setBusy(false);
    }
  }, [chapters, relations, openConfirmation, showToast]);

  return { busy, diagnose };
}

import type { ReactNode } from 'react';
import { FailureBoundary, FailureNotice, NoticeButton } from '../../shared/FailureBoundary';

/** A page that fails while it is drawn shows what happened inside the frame, whose menu still leads elsewhere. */
export function PageBoundary({ children }: { children: ReactNode }) {
  return (
    <FailureBoundary
      failureText="Page render failed:"
      fallback={(retry, error) => (
        <FailureNotice
          title="No se pudo mostrar esta página"
          message="Algo guardado en esta página tiene una forma que no se pudo mostrar. Tus datos no se han modificado: puedes volver a intentarlo o ir a otra sección desde el menú."
          error={error}
        >
          <NoticeButton primary onClick={retry}>
            Reintentar
          </NoticeButton>
        </FailureNotice>
      )}
    >
      {children}
    </FailureBoundary>
  );
}

/** The last resort around the whole window: a failure outside every page still says what happened. */
export function WindowBoundary({ children }: { children: ReactNode }) {
  return (
    <FailureBoundary
      failureText="Window render failed:"
      fallback={(_retry, error) => (
        <div className="flex min-h-screen items-center justify-center bg-background p-8">
          <FailureNotice
            title="Quillmere no pudo mostrar esta ventana"
            message="Tus datos guardados no se han modificado. Vuelve a cargar la ventana para continuar."
            error={error}
          >
            <NoticeButton primary onClick={() => window.location.reload()}>
              Volver a cargar
            </NoticeButton>
          </FailureNotice>
        </div>
      )}
    >
      {children}
    </FailureBoundary>
  );
}

import { useEffect, useRef } from 'react';
import { useSearchParams } from 'react-router';

/**
 * The address flag newChapter=true: once the novel and its chapters have been
 * loaded, one chapter is created and opened, and the flag leaves the address
 * (replacing it, without scrolling). At most once per mount: the ref survives
 * the development double mount and later changes of the list.
 */
export function useNewChapterFlag(ready: boolean, createChapter: () => Promise<void>) {
  const [params, setParams] = useSearchParams();
  const wanted = params.get('newChapter') === 'true';
  const done = useRef(false);

  useEffect(() => {
    if (!wanted || !ready || done.current) return;
    done.current = true;
    void createChapter();
    setParams(
      (current) => {
        const next = new URLSearchParams(current);
        next.delete('newChapter');
        return next;
      },
      { replace: true, preventScrollReset: true },
    );
  }, [wanted, ready, createChapter, setParams]);
}

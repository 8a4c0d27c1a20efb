import { lazy } from 'react';
import { OnceOpened } from '../../shared/OnceOpened';
import type { CharacterSheetProps } from './CharacterSheet';

// The sheet's code is fetched when a page first opens it.
const Sheet = lazy(() => import('./CharacterSheet').then((module) => ({ default: module.CharacterSheet })));

/** The full-screen character sheet, loaded on first opening and kept mounted after that. */
export function CharacterSheet(props: CharacterSheetProps) {
  return (
    <OnceOpened open={props.isOpen}>
      <Sheet {...props} />
    </OnceOpened>
  );
}

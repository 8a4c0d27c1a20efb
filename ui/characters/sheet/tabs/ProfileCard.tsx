import { memo } from 'react';
import { SheetCard } from '../../../sheets';
import type { CharacterVitals } from '../../record/metadata';
import type { DraftActions } from '../useCharacterDraft';
import { TextField } from '../fields';

export const ProfileCard = memo(function ProfileCard({
  vitals,
  actions,
}: {
  vitals: CharacterVitals;
  actions: DraftActions;
}) {
  const set = (key: keyof CharacterVitals) => (value: string) => actions.setGroup('vitals', { [key]: value });
  return (
    <SheetCard title="Perfil del Personaje">
      <div className="flex flex-col gap-4">
        <div className="grid grid-cols-2 gap-3">
          <TextField label="Edad" value={vitals.age} onChange={set('age')} />
          <TextField label="Altura" value={vitals.height} onChange={set('height')} />
        </div>
        <TextField label="Arquetipo" value={vitals.archetype} onChange={set('archetype')} />
        <TextField
          label="Apodos / Alias (Separados por coma)"
          value={vitals.nicknames}
          onChange={set('nicknames')}
          placeholder="Ej: Plav-05, Líder Raven..."
        />
        <TextField
          label="Rango Táctico / Militar"
          value={vitals.rank}
          onChange={set('rank')}
          placeholder="Ej: Capitán, Comandante..."
        />
      </div>
    </SheetCard>
  );
});

import { Globe2 } from 'lucide-react';
import { memo } from 'react';
import { EntityChipPicker, SheetCard, type EntityOption } from '../../../sheets';
import type { CharacterVitals } from '../../record/metadata';
import type { DraftActions } from '../useCharacterDraft';
import { ChoiceField } from '../fields';

export interface WorldLists {
  allLocations: readonly EntityOption[];
  allFactions: readonly EntityOption[];
  allMagicSystems: readonly EntityOption[];
  allCultures: readonly EntityOption[];
}

interface WorldLinksCardProps extends WorldLists {
  vitals: CharacterVitals;
  actions: DraftActions;
}

/** "Vínculos con el Universo": where the character comes from and what it belongs to. */
export const WorldLinksCard = memo(function WorldLinksCard({
  vitals,
  actions,
  allLocations,
  allFactions,
  allMagicSystems,
  allCultures,
}: WorldLinksCardProps) {
  const set = (key: keyof CharacterVitals) => (value: unknown) => actions.setGroup('vitals', { [key]: value });
  const choice = (
    label: string,
    emptyLabel: string,
    options: readonly EntityOption[],
    key: 'location_id' | 'culture_id' | 'magic_id',
  ) => <ChoiceField label={label} emptyLabel={emptyLabel} options={options} value={vitals[key]} onChange={set(key)} />;
  return (
    <SheetCard icon={Globe2} title="Vínculos con el Universo" iconColor="text-cyan-400">
      <div className="flex flex-col gap-4">
        {choice('Ubicación / Origen', '-- Paradero Desconocido --', allLocations, 'location_id')}
        {choice('Cultura / Etnia', '-- Sin Cultura Específica --', allCultures, 'culture_id')}
        <EntityChipPicker
          label="Bandos / Organizaciones"
          options={allFactions}
          selected={Array.isArray(vitals.faction_ids) ? vitals.faction_ids : []}
          onChange={set('faction_ids')}
          placeholder="Buscar o asignar organización..."
          noMatchText="No se encontraron resultados"
          chipColor="indigo"
          chipsPosition="above"
        />
        {choice('Sistema de Poder', '-- Sin Habilidades Especiales --', allMagicSystems, 'magic_id')}
      </div>
    </SheetCard>
  );
});

import { Ban, Coins, Landmark, Scale, Users } from 'lucide-react';
import { CHARACTER_ROWS } from '../../../../data/tables/characters';
import type { ListedRow } from '../../../../data/tables/sagaRows';
import type { Character } from '../../../../data/types';
import { readObject } from '../../../../data/jsonColumns';
import { counted } from '../../../../shared/formats';
import { LocalImage } from '../../../../shared/images/LocalImage';
import {
  SheetBadge,
  SheetCard,
  CommaTagField,
  OptionField,
  chosenId,
  idValue,
  rowOptions,
  TextAreaField,
} from '../../../../sheets';
import { COMMA_FIELDS, QUICK_LISTS } from '../fieldTexts';
import { QuickListCard } from '../QuickListCard';
import { patchGroup, type LocationContext } from '../locationContext';
import { WEALTH_LEVELS, type LocationSociety } from '../locationModel';
import { useListedRecord } from '../../../pattern/useListedRecord';

/** The characters whose sheet names this location as their whereabouts. */
export function residentsOf(characters: readonly Character[] | undefined, locationId: number | undefined): Character[] {
  if (locationId == null) return [];
  return (characters ?? []).filter(
    (character) =>
      readObject<{ vitals?: { location_id?: unknown } }>(character.metadata).vitals?.location_id === locationId,
  );
}

/** A resident's picture: the world's lists leave long ones out, so it reads its own. */
function ResidentPicture({ character }: { character: ListedRow<Character> }) {
  const { image } = useListedRecord(CHARACTER_ROWS, character);
  return image ? <LocalImage src={image} alt="" className="size-full object-cover" /> : <Users size={18} />;
}

function CensusCard({ context }: { context: LocationContext }) {
  const residents = residentsOf(context.props.allCharacters, context.record.id);
  return (
    <SheetCard
      icon={Users}
      title="Censo de Habitantes"
      iconColor="text-slate-400"
      headerAction={<SheetBadge label={counted(residents.length, 'Residente', 'Residentes')} color="blue" />}
    >
      {residents.length === 0 ? (
        <div className="flex flex-col items-center gap-2 py-6 text-center text-slate-600">
          <Users size={28} />
          <p className="text-sm font-bold text-slate-500">No hay personajes vinculados</p>
          <p className="text-xs">Asigna una ubicación desde la ficha de personaje</p>
        </div>
      ) : (
        <ul className="grid grid-cols-1 gap-3 lg:grid-cols-2">
          {residents.map((character) => (
            <li
              key={character.id}
              className="flex items-center gap-3 rounded-2xl border border-[#2b303b] bg-[#1f232b]/60 p-3"
            >
              <span className="flex size-10 shrink-0 items-center justify-center overflow-hidden rounded-xl bg-white/5 text-slate-500">
                <ResidentPicture character={character} />
              </span>
              <span className="min-w-0">
                <span className="block truncate text-sm font-bold text-white">{character.name}</span>
                <span className="block truncate text-xs text-slate-500">{character.role || 'Habitante'}</span>
              </span>
            </li>
          ))}
        </ul>
      )}
    </SheetCard>
  );
}

const textList = (value: unknown): string[] => (Array.isArray(value) ? value : []);

export function SocietyTab({ context }: { context: LocationContext }) {
  const { society } = context.metadata;
  const { allCultures, allFactions } = context.props;
  const set = (patch: Partial<LocationSociety>) => patchGroup(context, 'society', patch);
  const listCard = (key: 'customs' | 'illegal_items', icon: typeof Scale) => {
    const items = textList(society[key]);
    return (
      <QuickListCard
        text={QUICK_LISTS[key]}
        icon={icon}
        color={context.color}
        items={items}
        onAdd={(answer) => set({ [key]: [...items, answer] })}
        onRemove={(index) => set({ [key]: items.filter((_, position) => position !== index) })}
        renderItem={(item) => <span className="text-sm text-slate-200">{item}</span>}
      />
    );
  };
  return (
    <div className="flex flex-col gap-6">
      <SheetCard icon={Landmark} title="Estructura Social" iconColor="text-slate-400">
        <div className="grid grid-cols-1 gap-5 lg:grid-cols-2">
          <CommaTagField
            {...COMMA_FIELDS.population}
            value={society.population}
            onChange={(population) => set({ population })}
          />
          <CommaTagField
            {...COMMA_FIELDS.government}
            value={society.government}
            onChange={(government) => set({ government })}
          />
          <OptionField
            label="Cultura Dominante"
            value={idValue(society.culture_id)}
            onChange={(value) => set({ culture_id: chosenId(value) })}
            options={rowOptions('-- N/A --', allCultures)}
          />
          <OptionField
            label="Soberanía"
            value={idValue(society.faction_id)}
            onChange={(value) => set({ faction_id: chosenId(value) })}
            options={rowOptions('-- Neutral --', allFactions)}
          />
        </div>
      </SheetCard>
      <div className="grid grid-cols-1 gap-6 xl:grid-cols-2">
        {listCard('customs', Scale)}
        {listCard('illegal_items', Ban)}
      </div>
      <SheetCard icon={Coins} title="Economía & Comercio" iconColor="text-slate-400">
        <div className="grid grid-cols-1 gap-5 lg:grid-cols-2">
          <OptionField
            label="Nivel de Riqueza"
            value={society.wealth_level ?? ''}
            onChange={(wealth_level) => set({ wealth_level })}
            options={WEALTH_LEVELS}
          />
          <CommaTagField
            {...COMMA_FIELDS.trade_focus}
            value={society.trade_focus}
            onChange={(trade_focus) => set({ trade_focus })}
          />
          <div className="lg:col-span-2">
            <TextAreaField
              label=" Exportaciones & Recursos Clave"
              value={society.resources}
              onChange={(resources) => set({ resources })}
              placeholder="Describe los materiales, tecnología o servicios que este lugar ofrece al mundo..."
              rows={3}
            />
          </div>
        </div>
      </SheetCard>
      <CensusCard context={context} />
    </div>
  );
}

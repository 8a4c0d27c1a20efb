// The tabs of the bestiary sheet.

import { Book, Globe, Leaf, Mountain, Swords } from 'lucide-react';
import type { SheetContext, SheetTab } from '../../core';
import { SectionSagaPanel } from '../../core';
import type { BestiaryEntry } from '../../../data/types';
import { EntityChipPicker, SHEET_LABEL } from '../../../sheets';
import { SheetTextField } from '../common';
import { AreaField, ChoiceField, FieldCard } from '../shared/fields';
import { idsOf } from '../shared/records';
import { notesTab } from '../shared/notesTab';
import {
  BEHAVIOURS,
  behaviourOn,
  SOCIAL_STRUCTURES,
  threatScore,
  toggleBehaviour,
  type BestiaryEntryMetadata,
} from './bestiary';
import { ThreatBlock } from './ThreatBlock';
import { setInGroup } from '../shared/groupField';

type EntryContext = SheetContext<BestiaryEntry, BestiaryEntryMetadata>;
type Group = 'biology' | 'ecology' | 'abilities' | 'lore';

const setIn = <G extends Group>(context: EntryContext, key: G) => setInGroup<BestiaryEntryMetadata, G>(context, key);

function Physiology(context: EntryContext) {
  const { record, metadata, color, setRecord } = context;
  const set = setIn(context, 'biology');
  const setEcology = setIn(context, 'ecology');
  const { biology } = metadata;
  const domestication = metadata.ecology.domestication;
  return (
    <>
      <FieldCard color={color}>
        <AreaField
          label="Descripción General"
          rows={4}
          color={color}
          value={record.description}
          placeholder="Escribe las características físicas más notables..."
          onChange={(description) => setRecord({ description })}
        />
        <div className="grid grid-cols-1 gap-5 md:grid-cols-2">
          <SheetTextField
            label="Tamaño / Dimensiones"
            value={biology.size}
            placeholder="Ej: 2 metros, Tamaño de un perro..."
            onChange={set('size')}
          />
          <SheetTextField
            label="Longevidad"
            value={biology.lifespan}
            placeholder="Ej: 50 años, Inmortal..."
            onChange={set('lifespan')}
          />
          <label className="flex flex-col gap-2">
            <span className={SHEET_LABEL}>Estructura Social</span>
            <ChoiceField
              label="Estructura Social"
              options={SOCIAL_STRUCTURES}
              value={biology.social_structure}
              onChange={set('social_structure')}
            />
          </label>
          <div className="flex flex-col gap-2">
            <span className={SHEET_LABEL}>Comportamiento y Vínculo</span>
            <div className="flex flex-wrap gap-2">
              {BEHAVIOURS.map((word) => {
                const on = behaviourOn(domestication, word);
                return (
                  <button
                    key={word}
                    type="button"
                    aria-pressed={on}
                    onClick={() => setEcology('domestication')(toggleBehaviour(domestication, word))}
                    className={`rounded-full border px-3 py-1.5 text-xs font-bold transition-colors ${
                      on
                        ? 'border-emerald-500 bg-emerald-500/20 text-emerald-300'
                        : 'border-[#2b303b] text-slate-500 hover:text-white'
                    }`}
                  >
                    {word}
                  </button>
                );
              })}
            </div>
          </div>
        </div>
        <AreaField
          label="Rasgos Biológicos Únicos"
          rows={3}
          color={color}
          value={biology.physical_traits}
          placeholder="Pelaje ignífugo, glándulas de veneno, visión térmica..."
          onChange={set('physical_traits')}
        />
      </FieldCard>
      <SectionSagaPanel
        context={context}
        title="Asignación a Proyectos (Saga)"
        icon={Globe}
        description="Vincula esta especie a múltiples dimensiones literarias. Los cambios se sincronizarán en todos los libros seleccionados."
      />
    </>
  );
}

function Habitat(context: EntryContext) {
  const { metadata, color, props } = context;
  const set = setIn(context, 'ecology');
  const { ecology } = metadata;
  return (
    <FieldCard title=" Entorno Natural" icon={Mountain} color={color}>
      <EntityChipPicker
        label="Distribución Geográfica"
        options={props.allLocations ?? []}
        selected={idsOf(ecology.locations)}
        onChange={set('locations')}
        placeholder="Buscar zona, ecosistema o región..."
        noMatchText="No se encontraron resultados"
        emptyText="No hay zonas asignadas..."
        chipColor="emerald"
      />
      <AreaField
        label="Descripción del Micro-Clima / Hábitat"
        rows={3}
        color={color}
        value={ecology.habitat_notes}
        placeholder="Bosques profundos, fondos marinos, volcanes activos..."
        onChange={set('habitat_notes')}
      />
      <div className="grid grid-cols-1 gap-5 md:grid-cols-2">
        <SheetTextField
          label="Dieta"
          value={ecology.diet}
          placeholder="Carnívoro, fotosíntesis..."
          onChange={set('diet')}
        />
        <SheetTextField
          label="Rol en el Ecosistema"
          value={ecology.role}
          placeholder="Ápex depredador, polinizador..."
          onChange={set('role')}
        />
      </div>
    </FieldCard>
  );
}

function Combat(context: EntryContext) {
  const { metadata, color } = context;
  const set = setIn(context, 'abilities');
  const { abilities } = metadata;
  return (
    <>
      <ThreatBlock score={threatScore(abilities)} onChange={set('threat_score')} />
      <FieldCard color={color}>
        <AreaField
          label="Habilidades Especiales"
          rows={3}
          color={color}
          value={abilities.powers}
          placeholder="Aliento gélido, camuflaje óptico, control mental..."
          onChange={set('powers')}
        />
        <AreaField
          label="Puntos Débiles"
          rows={3}
          color={color}
          value={abilities.weaknesses}
          placeholder="Sensibilidad al fuego, sonido de frecuencias altas..."
          onChange={set('weaknesses')}
        />
      </FieldCard>
    </>
  );
}

function Lore(context: EntryContext) {
  const { metadata, color } = context;
  const set = setIn(context, 'lore');
  return (
    <FieldCard title=" Mitología y Utilidad" icon={Book} color={color}>
      <AreaField
        label="Origen o Leyenda"
        rows={4}
        color={color}
        value={metadata.lore.origin}
        placeholder="Mitos de creación, primer avistamiento..."
        onChange={set('origin')}
      />
      <AreaField
        label="Productos y Recursos"
        rows={3}
        color={color}
        value={metadata.lore.products}
        placeholder="Pieles preciosas, ingredientes para pociones, madera resistente..."
        onChange={set('products')}
      />
    </FieldCard>
  );
}

export const BESTIARY_TABS: readonly SheetTab<BestiaryEntry, BestiaryEntryMetadata>[] = [
  { id: 'overview', label: 'Fisiología', icon: Leaf, render: Physiology },
  { id: 'habitat', label: 'Hábitat & Dieta', icon: Mountain, render: Habitat },
  { id: 'combat', label: 'Habilidades & Peligro', icon: Swords, render: Combat },
  { id: 'lore', label: 'Mitos & Usos', icon: Book, render: Lore },
  notesTab<BestiaryEntry, BestiaryEntryMetadata>(
    'Notas de Campo',
    ' Notas de Investigación',
    'Observaciones de campo, comportamientos erráticos, bocetos mentales...',
  ),
];

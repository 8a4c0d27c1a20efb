// The tabs of the magic system sheet.

import { BookOpen, Globe, History, Layers, Plus, Scale, ShieldAlert, Trash2, Wand2 } from 'lucide-react';
import type { SheetContext, SheetTab } from '../../core';
import { SectionSagaPanel } from '../../core';
import type { MagicSystem } from '../../../data/types';
import { SHEET_INPUT, SHEET_LABEL } from '../../../sheets';
import { AreaField, ChoiceField, FieldCard } from '../shared/fields';
import { SheetTextField } from '../common';
import { LinkChecklist } from '../shared/LinkChecklist';
import { notesTab } from '../shared/notesTab';
import { addTier, MAGIC_FREQUENCIES, newSpell, practicedBy, type MagicSystemMetadata } from './magic';
import { setInGroup } from '../shared/groupField';

type MagicContext = SheetContext<MagicSystem, MagicSystemMetadata>;
type Group = 'fundamentals' | 'rules' | 'lore';

const setIn = <G extends Group>(context: MagicContext, key: G) => setInGroup<MagicSystemMetadata, G>(context, key);

function Fundamentals(context: MagicContext) {
  const { record, metadata, color, setRecord } = context;
  const set = setIn(context, 'fundamentals');
  const { fundamentals } = metadata;
  return (
    <>
      <div className="grid grid-cols-1 gap-6 xl:grid-cols-[20rem_1fr]">
        {context.picture({ emptyLabel: 'Subir imagen', caption: 'Esencia Visual' })}
        <FieldCard color={color}>
          <AreaField
            label="Esencia y Filosofía"
            rows={5}
            color={color}
            value={record.description}
            placeholder="¿Cómo funciona el universo bajo este sistema? ¿Es una ciencia o una fuerza divina?"
            onChange={(description) => setRecord({ description })}
          />
        </FieldCard>
      </div>
      <SectionSagaPanel
        context={context}
        title="Asignación a Proyectos (Saga)"
        icon={Globe}
        description="Vincula este sistema de magia a múltiples libros. Los cambios se reflejarán en todos los proyectos seleccionados."
      />
      <FieldCard color={color}>
        <div className="grid grid-cols-1 gap-5 md:grid-cols-2">
          <SheetTextField
            label="Fuente de Poder"
            value={fundamentals.source}
            placeholder="Ej: Vetas de Eter, El Sol, Sacrificio..."
            onChange={set('source')}
          />
          <SheetTextField
            label="Costo / Consecuencia"
            value={fundamentals.cost}
            placeholder="Ej: Fatiga mental, Envejecimiento..."
            onChange={set('cost')}
          />
          <SheetTextField
            label="Método de Aprendizaje"
            value={fundamentals.learning_method}
            placeholder="Ej: Estudio arcano, Don de nacimiento..."
            onChange={set('learning_method')}
          />
          <label className="flex flex-col gap-2">
            <span className={SHEET_LABEL}>Frecuencia en el Mundo</span>
            <ChoiceField
              label="Frecuencia en el Mundo"
              options={MAGIC_FREQUENCIES}
              value={fundamentals.rarity}
              onChange={set('rarity')}
            />
          </label>
        </div>
      </FieldCard>
    </>
  );
}

function Rules(context: MagicContext) {
  const { metadata, color, setMetadata } = context;
  const set = setIn(context, 'rules');
  const tiers = metadata.power_tiers;
  const setTiers = (power_tiers: MagicSystemMetadata['power_tiers']) =>
    setMetadata((current) => ({ ...current, power_tiers }));
  return (
    <>
      <FieldCard title=" Limitaciones e Impostos" icon={ShieldAlert} color={color}>
        <AreaField
          label="¿Qué NO puede hacer la magia?"
          rows={4}
          color={color}
          value={metadata.rules.limitations}
          placeholder="Define las fronteras inquebrantables del sistema..."
          onChange={set('limitations')}
        />
        <AreaField
          label="Precio del Fracaso"
          rows={4}
          color={color}
          value={metadata.rules.price_of_failure}
          placeholder="¿Qué ocurre si un hechizo sale mal o se abusa del poder?"
          onChange={set('price_of_failure')}
        />
        <AreaField
          label="Artes Prohibidas y Tabúes"
          rows={4}
          color={color}
          value={metadata.rules.forbidden_arts}
          placeholder="Akasha prohibida, necromancia, manipulación del alma... y por qué están prohibidas."
          onChange={set('forbidden_arts')}
        />
      </FieldCard>
      <FieldCard title=" Escalafones de Poder" icon={Layers} color={color}>
        <button
          type="button"
          onClick={() => setTiers(addTier(tiers))}
          className="self-start rounded-xl border border-dashed px-4 py-2 text-xs font-bold"
          style={{ color, borderColor: `${color}60` }}
        >
          + Añadir Escalafón
        </button>
        {tiers.length === 0 ? (
          <p className="text-sm text-slate-600 italic">No se han definido escalafones de poder.</p>
        ) : (
          tiers.map((tier, index) => (
            <div key={index} data-testid="power-tier" className="flex flex-col gap-3 rounded-2xl bg-black/20 p-4">
              <div className="flex items-center gap-3">
                <span
                  className="shrink-0 rounded-lg px-2.5 py-1 text-[10px] font-black tracking-widest"
                  style={{ color, backgroundColor: `${color}20` }}
                >
                  LVL {tier.level}
                </span>
                <input
                  aria-label={`Nombre del escalafón ${tier.level}`}
                  value={tier.name ?? ''}
                  onChange={(event) =>
                    setTiers(tiers.map((t, i) => (i === index ? { ...t, name: event.target.value } : t)))
                  }
                  className={SHEET_INPUT}
                />
                <button
                  type="button"
                  aria-label="Quitar escalafón"
                  onClick={() => setTiers(tiers.filter((_, i) => i !== index))}
                  className="rounded-lg p-2 text-slate-500 hover:bg-red-500/15 hover:text-red-400"
                >
                  <Trash2 size={16} />
                </button>
              </div>
              <AreaField
                label=""
                rows={2}
                color={color}
                value={tier.abilities}
                placeholder="¿Qué facultades desbloquea este nivel de maestría?"
                onChange={(abilities) => setTiers(tiers.map((t, i) => (i === index ? { ...t, abilities } : t)))}
              />
            </div>
          ))
        )}
      </FieldCard>
    </>
  );
}

function Spells({ metadata, color, setMetadata }: MagicContext) {
  const spells = metadata.spells;
  const setSpells = (list: MagicSystemMetadata['spells']) => setMetadata((current) => ({ ...current, spells: list }));
  const change = (id: number, patch: Partial<MagicSystemMetadata['spells'][number]>) =>
    setSpells(spells.map((spell) => (spell.id === id ? { ...spell, ...patch } : spell)));
  return (
    <FieldCard title=" Manifestaciones y Hechizos" icon={Wand2} color={color}>
      <button
        type="button"
        onClick={() => setSpells([...spells, newSpell()])}
        className="flex items-center gap-1 self-start rounded-xl border border-dashed px-4 py-2 text-xs font-bold"
        style={{ color, borderColor: `${color}60` }}
      >
        <Plus size={14} /> Añadir
      </button>
      <div className="grid grid-cols-1 gap-4 lg:grid-cols-2">
        {spells.map((spell) => (
          <div key={spell.id} data-testid="spell" className="flex flex-col gap-3 rounded-2xl bg-black/20 p-4">
            <div className="flex items-center gap-2">
              <input
                aria-label="Nombre del hechizo"
                value={spell.name ?? ''}
                onChange={(event) => change(spell.id, { name: event.target.value })}
                className={SHEET_INPUT}
              />
              <button
                type="button"
                aria-label="Quitar hechizo"
                onClick={() => setSpells(spells.filter((other) => other.id !== spell.id))}
                className="rounded-lg p-2 text-slate-500 hover:bg-red-500/15 hover:text-red-400"
              >
                <Trash2 size={16} />
              </button>
            </div>
            <AreaField
              label=""
              rows={3}
              color={color}
              value={spell.effect}
              placeholder="Efecto, requisitos o visual..."
              onChange={(effect) => change(spell.id, { effect })}
            />
          </div>
        ))}
      </div>
    </FieldCard>
  );
}

function Lore(context: MagicContext) {
  const { metadata, color, props, setMetadata } = context;
  return (
    <FieldCard title=" Historia del Sistema" icon={History} color={color}>
      <AreaField
        label="Origen y Descubrimiento"
        rows={6}
        color={color}
        value={metadata.lore.discovery}
        placeholder="Cómo fue descubierto, eras de auge y decadencia, figuras históricas..."
        onChange={setIn(context, 'lore')('discovery')}
      />
      <LinkChecklist
        label="Culturas que lo practican"
        options={props.allCultures ?? []}
        selected={practicedBy(metadata)}
        onChange={(practiced_by) => setMetadata((current) => ({ ...current, lore: { ...current.lore, practiced_by } }))}
        emptyText="No hay culturas registradas."
        color={color}
      />
    </FieldCard>
  );
}

export const MAGIC_TABS: readonly SheetTab<MagicSystem, MagicSystemMetadata>[] = [
  { id: 'overview', label: 'Fundamentos', icon: BookOpen, render: Fundamentals },
  { id: 'rules', label: 'Leyes y Límites', icon: Scale, render: Rules },
  { id: 'spells', label: 'Manifestaciones', icon: Wand2, render: Spells },
  { id: 'lore', label: 'Historia y Saber Arcano', icon: History, render: Lore },
  notesTab<MagicSystem, MagicSystemMetadata>(
    'Notas',
    ' Notas de Creación',
    'Pensamientos internos sobre el balance, inspiración o ideas descartadas...',
  ),
];

// The tabs of the magic system sheet.

import { BookOpen, Globe, History, Layers, Plus, Scale, ShieldAlert, Wand2 } from 'lucide-react';
import type { SheetContext, SheetTab } from '../../pattern';
import { SectionSagaPanel } from '../../pattern';
import { notesTab } from '../../pattern/standardTabs';
import type { MagicSystem } from '../../../data/types';
import {
  SHEET_INPUT,
  AreaField,
  FieldCard,
  BlockCard,
  PictureAndDescription,
  type FieldBlock,
  LinkChecklist,
  RemoveButton,
} from '../../../sheets';
import { patchById } from '../../../shared/lists';
import { addTier, MAGIC_FREQUENCIES, newSpell, practicedBy, type MagicSystemMetadata } from './magic';

type MagicContext = SheetContext<MagicSystem, MagicSystemMetadata>;
type Block<G extends keyof MagicSystemMetadata> = FieldBlock<MagicSystemMetadata, G>;

const FUNDAMENTALS: Block<'fundamentals'> = {
  group: 'fundamentals',
  grid: true,
  fields: [
    { key: 'source', label: 'Fuente de Poder', placeholder: 'Ej: Vetas de Éter, El Sol, Sacrificio...' },
    { key: 'cost', label: 'Costo / Consecuencia', placeholder: 'Ej: Fatiga mental, Envejecimiento...' },
    {
      key: 'learning_method',
      label: 'Método de Aprendizaje',
      placeholder: 'Ej: Estudio arcano, Don de nacimiento...',
    },
    { key: 'rarity', label: 'Frecuencia en el Mundo', options: MAGIC_FREQUENCIES },
  ],
};

const LIMITS: Block<'rules'> = {
  group: 'rules',
  title: ' Limitaciones e Impostos',
  icon: ShieldAlert,
  fields: [
    {
      key: 'limitations',
      label: '¿Qué NO puede hacer la magia?',
      rows: 4,
      placeholder: 'Define las fronteras inquebrantables del sistema...',
    },
    {
      key: 'price_of_failure',
      label: 'Precio del Fracaso',
      rows: 4,
      placeholder: '¿Qué ocurre si un hechizo sale mal o se abusa del poder?',
    },
    {
      key: 'forbidden_arts',
      label: 'Artes Prohibidas y Tabúes',
      rows: 4,
      placeholder: 'Akasha prohibida, necromancia, manipulación del alma... y por qué están prohibidas.',
    },
  ],
};

const HISTORY: Block<'lore'> = {
  group: 'lore',
  title: ' Historia del Sistema',
  icon: History,
  fields: [
    {
      key: 'discovery',
      label: 'Origen y Descubrimiento',
      rows: 6,
      placeholder: 'Cómo fue descubierto, eras de auge y decadencia, figuras históricas...',
    },
  ],
};

function Fundamentals(context: MagicContext) {
  return (
    <>
      <PictureAndDescription
        context={context}
        caption="Esencia Visual"
        label="Esencia y Filosofía"
        rows={5}
        placeholder="¿Cómo funciona el universo bajo este sistema? ¿Es una ciencia o una fuerza divina?"
      />
      <SectionSagaPanel
        context={context}
        title="Asignación a Proyectos (Saga)"
        icon={Globe}
        description="Vincula este sistema de magia a múltiples libros. Los cambios se reflejarán en todos los proyectos seleccionados."
      />
      <BlockCard context={context} block={FUNDAMENTALS} />
    </>
  );
}

function Rules(context: MagicContext) {
  const { metadata, color, setMetadata } = context;
  const tiers = metadata.power_tiers;
  const setTiers = (power_tiers: MagicSystemMetadata['power_tiers']) =>
    setMetadata((current) => ({ ...current, power_tiers }));
  return (
    <>
      <BlockCard context={context} block={LIMITS} />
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
                <RemoveButton
                  label="Quitar escalafón"
                  onClick={() => setTiers(tiers.filter((_, i) => i !== index))}
                  className="hover:bg-red-500/15"
                />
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
    setSpells(patchById(spells, id, patch));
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
              <RemoveButton
                label="Quitar hechizo"
                onClick={() => setSpells(spells.filter((other) => other.id !== spell.id))}
                className="hover:bg-red-500/15"
              />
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
    <BlockCard context={context} block={HISTORY}>
      <LinkChecklist
        label="Culturas que lo practican"
        options={props.allCultures ?? []}
        selected={practicedBy(metadata)}
        onChange={(practiced_by) => setMetadata((current) => ({ ...current, lore: { ...current.lore, practiced_by } }))}
        emptyText="No hay culturas registradas."
        color={color}
      />
    </BlockCard>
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

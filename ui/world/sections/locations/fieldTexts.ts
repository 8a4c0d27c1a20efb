// The texts of the sheet's chip fields and quick-prompt lists.

export interface CommaFieldText {
  label: string;
  placeholder: string;
  suggestions: readonly string[];
}

export const COMMA_FIELDS = {
  flora: {
    label: 'Flora & Recursos Vegetales',
    placeholder: 'Pinos de cristal, Musgo...',
    suggestions: ['Bosques', 'Jungla', 'Desierto', 'Hongos', 'Líquenes'],
  },
  fauna: {
    label: 'Fauna & Seres Vivos',
    placeholder: 'Lobos de sombra, Aves...',
    suggestions: ['Depredadores', 'Aves', 'Bestias de Carga', 'Insectos', 'Acuáticos'],
  },
  climate: {
    label: 'Clima Habitual',
    placeholder: 'Gélido, Tropical...',
    suggestions: ['Gélido', 'Tropical', 'Árido', 'Templado', 'Tormentoso'],
  },
  terrain: {
    label: 'Terreno Dominante',
    placeholder: 'Montañoso, Llanuras...',
    suggestions: ['Montañoso', 'Boscoso', 'Desértico', 'Pantano', 'Volcánico'],
  },
  atmosphere: {
    label: 'Atmósfera / Aire',
    placeholder: 'Respirable, Nociva...',
    suggestions: ['Respirable', 'Tóxica', 'Sin Oxígeno', 'Densa', 'Tenue'],
  },
  gravity: {
    label: 'Gravedad',
    placeholder: '1.0G, Microgravedad...',
    suggestions: ['1.0G (Estándar)', 'Baja (0.4G)', 'Alta (2.5G)', 'Nula', 'Variable'],
  },
  population: {
    label: 'Demografía Principal',
    placeholder: 'Humanos, Elfos...',
    suggestions: ['Humanos', 'Raza Mixta', 'Autómatas', 'Nómadas', 'Aristocracia'],
  },
  government: {
    label: 'Sistema de Gobierno',
    placeholder: 'Monarquía, Corporatocracia...',
    suggestions: ['Imperio', 'República', 'Teocracia', 'Anarquía', 'Ley Marcial'],
  },
  trade_focus: {
    label: 'Foco Comercial',
    placeholder: 'Minería, Turismo...',
    suggestions: ['Agricultura', 'Tecnología', 'Mercado Negro', 'Pesca', 'Manufactura'],
  },
} satisfies Record<string, CommaFieldText>;

export interface QuickListText {
  card: string;
  /** The header button; "[+] Añadir" when not given. */
  addLabel?: string;
  title: string;
  description: string;
  placeholder: string;
  emptyText?: string;
}

export const QUICK_LISTS = {
  customs: {
    card: 'Leyes & Tradiciones',
    title: 'Nueva Tradición',
    description: '¿Qué costumbre o ley define a este pueblo?',
    placeholder: 'Ej: Silencio al atardecer, Ofrendas...',
    emptyText: 'No hay tradiciones registradas.',
  },
  illegal_items: {
    card: 'Artículos Prohibidos',
    title: 'Añadir Prohibición',
    description: '¿Qué objeto o actividad está prohibida en este lugar?',
    placeholder: 'Ej: Armas de fuego, Magia de sangre...',
    emptyText: 'No hay restricciones registradas.',
  },
  milestones: {
    card: 'Hitos Históricos',
    title: 'Nuevo Hito',
    description: '¿Qué evento marcó la historia de este lugar?',
    placeholder: 'Ej: La gran inundación, Fundación...',
    emptyText: 'Sin hitos registrados',
  },
  pois: {
    card: 'Puntos de Interés',
    title: 'Nueva Sub-ubicación',
    description: 'Añade un edificio, bar, laboratorio o punto clave dentro de este lugar.',
    placeholder: 'Nombre del POI...',
  },
  routes: {
    card: 'Conflictos & Tensiones Actuales',
    addLabel: '[+] Añadir Ruta',
    title: 'Añadir Ruta de Comercio/Conflicto',
    description: 'Define una ruta hacia otro lugar, indicando su estado (comercial, asediada, etc).',
    placeholder: 'Ej: Ruta de la Seda (Comercial), Paso del Norte (Bloqueado)...',
    emptyText: 'No hay rutas registradas.',
  },
} satisfies Record<string, QuickListText>;

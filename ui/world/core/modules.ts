// The nine cards of a world's hub, in their order on the hub.
import {
  Bug,
  Globe,
  History,
  Network,
  Package,
  Shield,
  Sparkles,
  Users,
  Landmark,
  type LucideIcon,
} from 'lucide-react';

export type WorldModuleId =
  'characters' | 'locations' | 'items' | 'factions' | 'history' | 'magic' | 'cultures' | 'bestiary' | 'map';

export interface WorldModule {
  id: WorldModuleId;
  label: string;
  description: string;
  icon: LucideIcon;
  /** The icon tile (whole class names, so that the style sheet holds them). */
  tone: string;
  /** Seconds before the card fades up into place. */
  delay: number;
}

export const WORLD_MODULES: readonly WorldModule[] = [
  {
    id: 'characters',
    label: 'Personajes y Elenco',
    description: 'Gestiona a todos los protagonistas, secundarios y extras de tu universo.',
    icon: Users,
    tone: 'bg-orange-500/10 text-orange-400',
    delay: 0.05,
  },
  {
    id: 'locations',
    label: 'Geografía y Ubicaciones',
    description: 'Gestiona mapas, regiones, ciudades y lugares importantes de tu mundo.',
    icon: Globe,
    tone: 'bg-blue-500/10 text-blue-400',
    delay: 0.1,
  },
  {
    id: 'items',
    label: 'Objetos y Artefactos',
    description: 'Cataloga objetos mágicos, tecnología, armas y reliquias.',
    icon: Package,
    tone: 'bg-amber-500/10 text-amber-400',
    delay: 0.15,
  },
  {
    id: 'factions',
    label: 'Facciones y Organizaciones',
    description: 'Gestiona gremios, corporaciones, ejércitos y grupos políticos.',
    icon: Shield,
    tone: 'bg-red-500/10 text-red-400',
    delay: 0.18,
  },
  {
    id: 'history',
    label: 'Cronología e Historia',
    description: 'Líneas de tiempo, eventos históricos y eras de tu universo.',
    icon: History,
    tone: 'bg-purple-500/10 text-purple-400',
    delay: 0.2,
  },
  {
    id: 'magic',
    label: 'Sistemas de Magia',
    description: 'Reglas, hechizos, limitaciones y fuentes de poder.',
    icon: Sparkles,
    tone: 'bg-pink-500/10 text-pink-400',
    delay: 0.25,
  },
  {
    id: 'cultures',
    label: 'Culturas y Religiones',
    description: 'Sociedades, creencias, tradiciones y estructuras políticas.',
    icon: Landmark,
    tone: 'bg-green-500/10 text-green-400',
    delay: 0.3,
  },
  {
    id: 'bestiary',
    label: 'Bestiario y Flora',
    description: 'Criaturas, monstruos, plantas y vida salvaje.',
    icon: Bug,
    tone: 'bg-emerald-500/10 text-emerald-400',
    delay: 0.35,
  },
  {
    id: 'map',
    label: 'Grafo de Conexiones',
    description: 'Visualiza la red de relaciones entre todos los elementos de tu mundo.',
    icon: Network,
    tone: 'bg-indigo-500/10 text-indigo-400',
    delay: 0.4,
  },
];

import {
  Cloud,
  Cpu,
  Droplet,
  Eye,
  Flame,
  Heart,
  Hexagon,
  Moon,
  Music,
  Skull,
  Sparkles,
  Sun,
  type LucideIcon,
} from 'lucide-react';

/** The symbols of a rune, in the order of its selector. */
export const RUNE_SYMBOLS: readonly { symbol: string; label: string; icon: LucideIcon }[] = [
  { symbol: 'Arcana', label: 'Arcana', icon: Sparkles },
  { symbol: 'Ignis', label: 'Ignis (Fuego)', icon: Flame },
  { symbol: 'Aqua', label: 'Aqua (Agua)', icon: Droplet },
  { symbol: 'Aer', label: 'Aer (Aire)', icon: Cloud },
  { symbol: 'Terra', label: 'Terra (Tierra)', icon: Hexagon },
  { symbol: 'Lux', label: 'Lux (Luz)', icon: Sun },
  { symbol: 'Umbra', label: 'Umbra (Sombra)', icon: Moon },
  { symbol: 'Vita', label: 'Vita (Vida)', icon: Heart },
  { symbol: 'Mortis', label: 'Mortis (Muerte)', icon: Skull },
  { symbol: 'Mind', label: 'Mind (Mente)', icon: Eye },
  { symbol: 'Tech', label: 'Tech (Tecno)', icon: Cpu },
  { symbol: 'Music', label: 'Music (Sonido)', icon: Music },
];

/** The icon drawn for a symbol; an unknown one gets the sparkles. */
export const runeIcon = (symbol: string): LucideIcon =>
  RUNE_SYMBOLS.find((entry) => entry.symbol === symbol)?.icon ?? Sparkles;

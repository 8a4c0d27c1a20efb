import {
  Activity,
  Box,
  Eye,
  Gem,
  Globe,
  HeartPulse,
  Shield,
  Sparkles,
  Sword,
  Target,
  Zap,
  type LucideIcon,
} from 'lucide-react';

/** The icons an equipment slot can show, by the key stored in it. */
export const SLOT_ICONS: Readonly<Record<string, LucideIcon>> = {
  Sword,
  Shield,
  Gem,
  Sparkles,
  Zap,
  Box,
  Target,
  Activity,
  HeartPulse,
  Eye,
  Globe,
};

export const slotIcon = (key: string): LucideIcon => (Object.hasOwn(SLOT_ICONS, key) ? SLOT_ICONS[key]! : Box);

import { ListPlus, NotebookPen } from 'lucide-react';
import type { Location } from '../../../../data/types';
import { SHEET_INPUT } from '../../../../sheets';
import { cn } from '../../../../shared/cn';
import { customAttributesTab, notesTab } from '../../../pattern/standardTabs';
import type { LocationMetadata } from '../locationModel';

export const LOCATION_ATTRIBUTES_TAB = customAttributesTab<Location, LocationMetadata>({
  title: 'Atributos Personalizados',
  icon: ListPlus,
  addLabel: ' Añadir Atributo',
  namePlaceholder: 'Nombre (ej: Religión)...',
  valuePlaceholder: 'Valor...',
  emptyText: (
    <>
      <span className="block font-bold text-slate-500">Sin atributos extendidos</span>
      <span className="block">Personaliza esta ficha con campos únicos para tu mundo</span>
    </>
  ),
});

/** The location's notes are drawn like the sheet's other text areas. */
export const LOCATION_NOTES_TAB = notesTab<Location, LocationMetadata>(
  'Notas',
  'Notas Internas',
  'Apuntes rápidos, ideas para escenas en este lugar, secretos de trama...',
  { icon: NotebookPen, areaClassName: cn(SHEET_INPUT, 'resize-y leading-relaxed') },
);

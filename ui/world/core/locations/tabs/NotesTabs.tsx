import { ListPlus, NotebookPen } from 'lucide-react';
import { CustomAttributesEditor, SheetCard } from '../../../../sheets';
import { TextAreaField } from '../fields/SheetFields';
import type { LocationContext } from '../locationContext';

export function CustomTab({ context }: { context: LocationContext }) {
  return (
    <CustomAttributesEditor
      title="Atributos Personalizados"
      icon={ListPlus}
      addLabel=" Añadir Atributo"
      namePlaceholder="Nombre (ej: Religión)..."
      valuePlaceholder="Valor..."
      emptyText={
        <>
          <span className="block font-bold text-slate-500">Sin atributos extendidos</span>
          <span className="block">Personaliza esta ficha con campos únicos para tu mundo</span>
        </>
      }
      attributes={context.metadata.customAttributes}
      onChange={(customAttributes) => context.setMetadata((metadata) => ({ ...metadata, customAttributes }))}
    />
  );
}

export function NotesTab({ context }: { context: LocationContext }) {
  return (
    <SheetCard icon={NotebookPen} title="Notas Internas" iconColor="text-slate-400">
      <TextAreaField
        value={context.metadata.notes}
        onChange={(notes) => context.setMetadata((metadata) => ({ ...metadata, notes }))}
        placeholder="Apuntes rápidos, ideas para escenas en este lugar, secretos de trama..."
        rows={14}
      />
    </SheetCard>
  );
}

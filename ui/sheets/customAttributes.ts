/** One free name/value field of a record, kept in its metadata.customAttributes. */
export interface CustomAttribute {
  id: string;
  name: string;
  value: string;
}

export const newCustomAttribute = (): CustomAttribute => ({
  id: `attr_${Date.now()}`,
  name: 'Nuevo Atributo',
  value: '',
});

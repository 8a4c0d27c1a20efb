import { describe, expect, it } from 'vitest';
import { computeProfileCompleteness } from './completeness';
import { normalizeCharacterMetadata } from './normalize';
import { findSagaVersions, syncFromVersion } from './sagaVersions';
import { characterToSave } from './save';

const row = (id: number, novel_id: number, name: string, metadata: string | Record<string, unknown> = '{}') => ({
  id,
  novel_id,
  name,
  metadata,
  biography: '',
});

describe('computeProfileCompleteness', () => {
  it('gives 27 for a new "Nuevo Personaje" / "Protagonista" (name, role, default arc)', () => {
    const { record, metadata } = normalizeCharacterMetadata({ name: 'Nuevo Personaje', role: 'Protagonista' });
    expect(computeProfileCompleteness(record, metadata)).toBe(27);
  });

  it('counts filled values, not empty texts or empty lists', () => {
    const { record, metadata } = normalizeCharacterMetadata({ name: 'A', role: '', biography: 'x' });
    metadata.gallery = [];
    metadata.relationships = [{}];
    metadata.vitals.age = '30';
    // name, biography, age, arc, relationships
    expect(computeProfileCompleteness(record, metadata)).toBe(45);
    expect(computeProfileCompleteness(null, metadata)).toBe(0);
  });
});

describe('findSagaVersions', () => {
  it("matches 'Sombra' and ' sombra ' across novels, the record's own novel first", () => {
    const current = row(1, 10, 'Sombra');
    const candidates = [row(2, 20, ' sombra '), row(3, 10, 'Otro'), current, row(4, 10, 'SOMBRA')];
    expect(findSagaVersions(current, {}, candidates).map((c) => c.id)).toEqual([1, 4, 2]);
  });

  it('links an unnamed record only by id or parent, and skips unreadable candidate metadata', () => {
    const current = row(5, 10, '');
    const candidates = [
      current,
      row(6, 20, ''),
      row(7, 20, 'Hija', JSON.stringify({ parent_id: 5 })),
      row(8, 30, 'Rota', '{oops'),
      { ...row(9, 30, 'Objeto'), metadata: { parent_id: 5 } },
    ];
    expect(findSagaVersions(current, {}, candidates).map((c) => c.id)).toEqual([5, 7, 9]);
    expect(findSagaVersions(row(7, 20, ''), { parent_id: 5 }, candidates).map((c) => c.id)).toEqual([7, 5, 9]);
  });

  it('uses the record alone when there are no candidates', () => {
    const current = { novel_id: 1, name: 'Nuevo' };
    expect(findSagaVersions(current, {}, [])).toEqual([current]);
  });
});

describe('syncFromVersion', () => {
  const novels = [{ id: 20, title: 'El Eco' }];
  it.each([
    [{ biography: 'Otra vida', novel_id: 20 }, 'Otra vida', 'Datos base sincronizados desde El Eco'],
    [{ biography: '', novel_id: 99 }, 'Mía', 'Datos base sincronizados desde la saga'],
  ])('%j', (version, biography, message) => {
    expect(syncFromVersion({ biography: 'Mía' }, version, novels)).toEqual({ biography, message });
  });
});

describe('characterToSave', () => {
  it('refuses a blank name', () => {
    const { record, metadata, sagaList } = normalizeCharacterMetadata({ name: '   ' });
    expect(characterToSave(record, metadata, sagaList)).toBeNull();
  });

  it('hands back every field with the saga list and metadata as JSON text', () => {
    const { record, metadata } = normalizeCharacterMetadata({
      id: 3,
      novel_id: 1,
      name: 'Ada',
      novel_title: 'X',
      metadata: '{"mood":1}',
    });
    const saved = characterToSave(record, { ...metadata, secondary_novels: [4] }, [])!;
    expect(saved).toMatchObject({ id: 3, novel_id: 1, name: 'Ada', novel_title: 'X', secondary_novels: '[]' });
    const stored = JSON.parse(saved.metadata);
    expect(stored.mood).toBe(1);
    expect('secondary_novels' in stored).toBe(false);
    expect(saved.metadata).not.toContain('\n');
  });
});

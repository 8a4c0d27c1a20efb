import { describe, expect, it } from 'vitest';
import type { QuickNote } from '../../data/types';
import {
  byNewest,
  DEFAULT_NOTE_COLOR,
  EMPTY_DRAFT,
  INITIAL_FORMS,
  isEmptyDraft,
  newNoteFields,
  NOTE_COLORS,
  noteForms,
  type NoteFormAction,
} from './drafts';

const note = (id: number, title: string, updated_at: string, color = NOTE_COLORS[2].value): QuickNote => ({
  id,
  novel_id: 1,
  title,
  content: `texto ${id}`,
  color,
  created_at: updated_at,
  updated_at,
});

const run = (...actions: NoteFormAction[]) => actions.reduce(noteForms, INITIAL_FORMS);
const typed = { title: 'Idea', content: 'sin guardar', color: NOTE_COLORS[1].value };

describe('quick note forms', () => {
  it('a new-note draft survives closing its card and editing another note', () => {
    const forms = run(
      { type: 'openNew' },
      { type: 'editNew', draft: typed },
      { type: 'closeNew' },
      { type: 'startEdit', note: note(7, 'Otra', '2026-01-01T00:00:00.000Z') },
      { type: 'editEdit', draft: { ...typed, title: 'Otra cambiada' } },
      { type: 'closeEdit' },
      { type: 'openNew' },
    );
    expect(forms).toEqual({ newOpen: true, newDraft: typed, editing: null });
  });

  it('opening a note for editing fills only the edit form, with its colour or yellow', () => {
    const withColor = run({ type: 'editNew', draft: typed }, { type: 'startEdit', note: note(3, 'Tres', 'x') });
    expect(withColor.editing).toEqual({
      id: 3,
      draft: { title: 'Tres', content: 'texto 3', color: NOTE_COLORS[2].value },
    });
    expect(withColor.newDraft).toEqual(typed);
    const noColor = run({ type: 'startEdit', note: { ...note(4, 'Cuatro', 'x'), color: '', title: null } });
    expect(noColor.editing?.draft).toEqual({ title: '', content: 'texto 4', color: DEFAULT_NOTE_COLOR });
  });

  it('an edit closed unsaved leaves the next new note empty', () => {
    const forms = run({ type: 'startEdit', note: note(5, 'Cinco', 'x') }, { type: 'closeEdit' }, { type: 'openNew' });
    expect(forms.newDraft).toEqual(EMPTY_DRAFT);
  });

  it('a saved new note resets its draft; an empty draft is not saved; a missing title is "Sin título"', () => {
    expect(run({ type: 'openNew' }, { type: 'editNew', draft: typed }, { type: 'savedNew' })).toEqual(INITIAL_FORMS);
    expect(isEmptyDraft(EMPTY_DRAFT)).toBe(true);
    expect(isEmptyDraft({ ...EMPTY_DRAFT, content: 'algo' })).toBe(false);
    expect(newNoteFields({ ...EMPTY_DRAFT, content: 'solo texto' })).toEqual({
      title: 'Sin título',
      content: 'solo texto',
      color: DEFAULT_NOTE_COLOR,
    });
  });

  it('lists the newest updated_at first', () => {
    const list = [
      note(1, 'a', '2026-01-01T10:00:00.000Z'),
      note(2, 'b', '2026-01-03T10:00:00.000Z'),
      note(3, 'c', '2026-01-02T10:00:00.000Z'),
    ];
    expect(byNewest(list).map((n) => n.id)).toEqual([2, 3, 1]);
  });
});

// The section pattern against a real SQLite file (the fake host runs every
// command through the sqlite3 tool), with a small location-shaped section.
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { Bug } from 'lucide-react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LOCATIONS_ROWS } from '../../data/tables/locations';
import { TIMELINE_EVENTS_ROWS } from '../../data/tables/timelineEvents';
import { queriesOf } from '../../data/testing/fakeHost';
import { sqliteSession } from '../../data/testing/sqliteSession';
import type { Novel } from '../../data/types';
import { ModalProvider } from '../../frame';
import { storeSectionRecord } from './records';
import { SectionListView } from './SectionListView';
import { PLACES } from './testing/placesDefinition';
import type { EncyclopediaSectionProps } from './types';

const session = sqliteSession();
const novels = [1, 2, 3].map((id) => ({ id, title: `Libro ${id}` }) as Novel);

beforeEach(() => {
  session.host.sql(
    'DELETE FROM novels; DELETE FROM sqlite_sequence;' +
      "INSERT INTO novels (id, title) VALUES (1, 'Libro 1'), (2, 'Libro 2'), (3, 'Libro 3');",
  );
  session.invoke.mockClear();
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

type PlaceRow = {
  id: number;
  novel_id: number;
  name: string;
  description: string;
  metadata: string;
  secondary_novels: string;
};
const places = () =>
  session.host.sql<PlaceRow>(
    'SELECT id, novel_id, name, description, metadata, secondary_novels FROM locations ORDER BY id',
  );
const addPlace = (novelId: number, name: string, more: Partial<Record<'metadata' | 'secondary_novels', string>> = {}) =>
  session.host.sql(
    `INSERT INTO locations (novel_id, name, metadata, secondary_novels) VALUES (${novelId}, '${name}', '${more.metadata ?? '{}'}', '${more.secondary_novels ?? '[]'}')`,
  );

function renderSection(props: Partial<EncyclopediaSectionProps> = {}, definition = PLACES) {
  return render(
    <MemoryRouter>
      <ModalProvider>
        <SectionListView
          definition={definition}
          props={{ novelId: 1, activeNovelIds: [], allNovels: novels, onBack: () => {}, ...props }}
        />
      </ModalProvider>
    </MemoryRouter>,
  );
}

const card = (name: string) => screen.findByRole('article', { name });
const sheet = () => screen.getByRole('dialog', { name: 'Ficha de lugar' });
const save = () => fireEvent.click(within(sheet()).getByRole('button', { name: /Guardar Lugar/ }));

async function openCard(name: string) {
  fireEvent.click(await card(name));
  // The sheet opens once the stored row is read.
  return screen.findByRole('dialog', { name: 'Ficha de lugar' });
}

describe('listing', () => {
  it('lists the saga scope of novelId when no novel is linked, by name', async () => {
    addPlace(1, 'Torre');
    addPlace(3, 'Arrecife', { secondary_novels: '[1]' });
    addPlace(2, 'Ajeno');
    renderSection();
    await card('Torre');
    expect(screen.getAllByRole('article').map((article) => article.getAttribute('aria-label'))).toEqual([
      'Arrecife',
      'Torre',
    ]);
  });
});

describe('pictures kept in the row', () => {
  // A data URL well over the limit a list carries, and a saved file's path.
  const picture = `data:image/jpeg;base64,${'QUJD'.repeat(2000)}`;
  const withPictures = () => {
    addPlace(1, 'Torre');
    addPlace(1, 'Muelle');
    session.host.sql(`UPDATE locations SET image = '${picture}' WHERE name = 'Torre'`);
    session.host.sql("UPDATE locations SET image = 'locations/muelle.jpg' WHERE name = 'Muelle'");
  };

  it('stay out of the listed rows, marked; a path stays in; the row and its picture are read by id', async () => {
    withPictures();
    const listed = await LOCATIONS_ROWS.listInScope([1], 'name');
    expect(listed.map(({ name, image, image_deferred }) => ({ name, image, image_deferred }))).toEqual([
      { name: 'Muelle', image: 'locations/muelle.jpg', image_deferred: 0 },
      { name: 'Torre', image: null, image_deferred: 1 },
    ]);
    const torre = listed[1]!;
    expect(await LOCATIONS_ROWS.pictureOf(torre.id)).toBe(picture);
    expect(await LOCATIONS_ROWS.selectById(torre.id)).toEqual(
      expect.objectContaining({ name: 'Torre', image: picture }),
    );
    expect(await LOCATIONS_ROWS.selectById(9999)).toBeNull();
  });

  it('show on the drawn card; the sheet opens on the stored row and a save keeps them', async () => {
    withPictures();
    renderSection();
    expect(((await screen.findByAltText('Imagen de Torre')) as HTMLImageElement).src).toBe(picture);
    // The sheet opens on the row as stored now, not on the card's copy.
    session.host.sql("UPDATE locations SET description = 'Escrita aparte' WHERE name = 'Torre'");
    const opened = await openCard('Torre');
    const description = within(opened).getByLabelText('Descripción') as HTMLTextAreaElement;
    expect(description.value).toBe('Escrita aparte');
    fireEvent.change(description, { target: { value: 'Alta' } });
    save();
    await screen.findByText('Lugar guardado');
    expect(session.host.sql<{ image: string }>("SELECT image FROM locations WHERE name = 'Torre'")).toEqual([
      { image: picture },
    ]);
  });
});

describe('saving', () => {
  it('keeps the own novel of a row shared into the world', async () => {
    addPlace(3, 'Arrecife', { secondary_novels: '[1]' });
    renderSection({ activeNovelIds: [1, 2] });
    const opened = await openCard('Arrecife');
    expect(within(opened).getByText('PROYECTO: LIBRO 3')).toBeTruthy();
    fireEvent.change(within(opened).getByLabelText('Descripción'), { target: { value: 'Coral negro' } });
    save();
    await screen.findByText('Lugar guardado');
    expect(places()).toEqual([
      expect.objectContaining({ novel_id: 3, description: 'Coral negro', secondary_novels: '[1]' }),
    ]);
    await waitFor(() => expect(screen.queryByRole('dialog', { name: 'Ficha de lugar' })).toBeNull());
  });

  it('inserts a new record with the novel chosen by "Hacer Original"', async () => {
    renderSection({ activeNovelIds: [1, 2] });
    fireEvent.click(await screen.findByRole('button', { name: /Nuevo Lugar/ }));
    fireEvent.change(within(sheet()).getByLabelText('Nombre del Lugar'), { target: { value: 'Puerto' } });
    fireEvent.click(within(sheet()).getByRole('checkbox', { name: /Libro 2/ }));
    fireEvent.click(within(sheet()).getByRole('button', { name: 'Hacer Original' }));
    save();
    await screen.findByText('Lugar guardado');
    expect(places()).toEqual([expect.objectContaining({ novel_id: 2, name: 'Puerto', secondary_novels: '[1]' })]);
  });

  it('merges the stored metadata into the defaults and drops keys the section does not know', async () => {
    addPlace(1, 'Torre', { metadata: '{"geography":{"climate":"Gélido","extra":"x"},"unknown":1}' });
    renderSection();
    const opened = await openCard('Torre');
    expect((within(opened).getByLabelText('Clima') as HTMLInputElement).value).toBe('Gélido');
    save();
    await screen.findByText('Lugar guardado');
    expect(JSON.parse(places()[0]!.metadata)).toEqual({
      geography: { climate: 'Gélido', terrain: '', extra: 'x' },
      note: '',
    });
  });

  it('reads an unreadable saga list as none and keeps the metadata', async () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    addPlace(1, 'Torre', { metadata: '{"note":"guardado"}', secondary_novels: 'oops' });
    renderSection();
    await openCard('Torre');
    save();
    await screen.findByText('Lugar guardado');
    expect(places()[0]).toEqual(expect.objectContaining({ secondary_novels: '[]' }));
    expect(JSON.parse(places()[0]!.metadata).note).toBe('guardado');
    expect(errors).toHaveBeenCalledWith('Error parsing place metadata', expect.anything());
  });

  it('stores one row for a double click on save, and asks for a name first', async () => {
    renderSection();
    fireEvent.click(await screen.findByRole('button', { name: /Nuevo Lugar/ }));
    save();
    await screen.findByText('El lugar debe tener un nombre.');
    fireEvent.change(within(sheet()).getByLabelText('Nombre del Lugar'), { target: { value: 'Puerto' } });
    save();
    save();
    await screen.findByText('Lugar guardado');
    await waitFor(() => expect(screen.getAllByRole('article')).toHaveLength(1));
    expect(places().map((row) => row.name)).toEqual(['Puerto']);
  });
});

describe('a sheet that fails to draw', () => {
  const failing: typeof PLACES = {
    ...PLACES,
    sheet: {
      ...PLACES.sheet,
      tabs: [
        ...PLACES.sheet.tabs,
        {
          id: 'broken',
          label: 'Roto',
          icon: Bug,
          render: () => {
            throw new Error('forma inesperada');
          },
        },
      ],
    },
  };

  it('shows a notice in its place that keeps the unsaved draft to read, copy and save', async () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    renderSection({}, failing);
    fireEvent.click(await screen.findByRole('button', { name: /Nuevo Lugar/ }));
    fireEvent.change(within(sheet()).getByLabelText('Nombre del Lugar'), { target: { value: 'Puerto' } });
    fireEvent.change(within(sheet()).getByLabelText('Descripción'), { target: { value: 'Sin guardar aún' } });
    fireEvent.click(within(sheet()).getByRole('button', { name: /Roto/ }));

    const notice = within(sheet()).getByRole('alert');
    expect(notice.textContent).toContain('No se pudo mostrar esta ficha');
    expect(notice.textContent).toContain('forma inesperada');
    expect(errors).toHaveBeenCalledWith('Sheet render failed:', expect.any(Error));
    const draft = within(sheet()).getByLabelText('Cambios sin guardar') as HTMLTextAreaElement;
    expect(JSON.parse(draft.value)).toMatchObject({ name: 'Puerto', description: 'Sin guardar aún' });
    expect(screen.getByRole('heading', { name: 'Lugares' })).toBeTruthy(); // the list behind stays

    const writeText = vi.fn(() => Promise.resolve());
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    fireEvent.click(within(sheet()).getByRole('button', { name: 'Copiar' }));
    await within(sheet()).findByRole('button', { name: 'Copiado' });
    expect(writeText).toHaveBeenCalledWith(draft.value);

    fireEvent.click(within(sheet()).getByRole('button', { name: 'Guardar cambios' }));
    await screen.findByText('Lugar guardado');
    expect(places()).toEqual([expect.objectContaining({ name: 'Puerto', description: 'Sin guardar aún' })]);
    await waitFor(() => expect(screen.queryByRole('dialog', { name: 'Ficha de lugar' })).toBeNull());
  });

  it('closed from the notice, opens again on its first tab', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    addPlace(1, 'Torre');
    renderSection({}, failing);
    fireEvent.click(within(await openCard('Torre')).getByRole('button', { name: /Roto/ }));
    fireEvent.click(within(sheet()).getByRole('button', { name: 'Cerrar' }));
    await waitFor(() => expect(screen.queryByRole('dialog', { name: 'Ficha de lugar' })).toBeNull());
    expect(within(await openCard('Torre')).getByLabelText('Descripción')).toBeTruthy();
  });
});

describe('deleting', () => {
  it('asks first: "Cancelar" keeps the row, "Eliminar" deletes it', async () => {
    addPlace(3, 'Arrecife', { secondary_novels: '[1]' });
    renderSection();
    const remove = async () => {
      fireEvent.click(within(await card('Arrecife')).getByRole('button', { name: 'Eliminar' }));
      return screen.findByText('¿Eliminar "Arrecife"?');
    };
    await remove();
    fireEvent.click(
      within(screen.getByRole('dialog', { name: 'Eliminar Lugar' })).getByRole('button', { name: 'Cancelar' }),
    );
    expect(places()).toHaveLength(1);
    await remove();
    fireEvent.click(
      within(screen.getByRole('dialog', { name: 'Eliminar Lugar' })).getByRole('button', { name: 'Eliminar' }),
    );
    await screen.findByText('Lugar eliminado');
    expect(places()).toEqual([]);
    expect(screen.queryByRole('article')).toBeNull();
  });
});

describe('statements', () => {
  it('builds the location and event statements from the column lists', async () => {
    const id = await storeSectionRecord(PLACES, { name: 'Torre' }, 1);
    await storeSectionRecord(PLACES, { id, novel_id: 1, name: 'Torre', metadata: '{}', secondary_novels: '' }, 1);
    const events = {
      ...PLACES,
      rows: TIMELINE_EVENTS_ROWS,
      columns: {
        title: '',
        event_date: '',
        type: 'Evento Histórico',
        description: '',
        image: '',
        metadata: '{}',
        secondary_novels: '[]',
      },
    } as never;
    await storeSectionRecord(events, { title: 'La caída' } as never, 1);
    expect(queriesOf(session.invoke)).toEqual([
      'INSERT INTO locations (novel_id, name, type, description, image, parent_id, metadata, secondary_novels) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)',
      'UPDATE locations SET novel_id = $1, name = $2, type = $3, description = $4, image = $5, parent_id = $6, metadata = $7, secondary_novels = $8 WHERE id = $9',
      'INSERT INTO timeline_events (novel_id, title, event_date, type, description, image, metadata, secondary_novels) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)',
    ]);
    expect(
      session.host.sql(
        'SELECT novel_id, name, type, description, image, parent_id, metadata, secondary_novels FROM locations',
      ),
    ).toEqual([
      {
        novel_id: 1,
        name: 'Torre',
        type: null,
        description: null,
        image: null,
        parent_id: null,
        metadata: '{}',
        secondary_novels: '[]',
      },
    ]);
    expect(session.host.sql('SELECT type, event_date FROM timeline_events')).toEqual([
      { type: 'Evento Histórico', event_date: '' },
    ]);
  });
});

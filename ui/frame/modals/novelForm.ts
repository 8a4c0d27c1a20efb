// The create-novel dialog's form content and the draft it hands back.

import { safeParse } from '../../data/safeParse';
import type { JsonColumn } from '../../data/types';
import type { NovelDraft } from './types';
import { toggled } from '../../shared/lists';

export const CATEGORIES = ['Fantasía', 'Ciencia Ficción', 'Misterio', 'Romance', 'Terror', 'Drama'];

export interface NovelForm {
  title: string;
  description: string;
  image: string;
  categories: string[];
  /** Tags as typed, comma-separated. */
  tags: string;
  isSaga: boolean;
  sagaName: string;
}

/** The fields of a novel being edited; lists may come as lists or as stored JSON text. */
export interface NovelFormSource {
  title?: string | null;
  description?: string | null;
  image?: string | null;
  categories?: JsonColumn<string[]>;
  tags?: JsonColumn<string[]>;
  saga?: string | null;
}

export const EMPTY_FORM: NovelForm = {
  title: '',
  description: '',
  image: '',
  categories: [],
  tags: '',
  isSaga: false,
  sagaName: '',
};

/** The form for a novel being edited (a tag list shown joined by ", ", a tag text unchanged), or an empty form. */
export function formOf(novel?: NovelFormSource | null): NovelForm {
  if (!novel) return EMPTY_FORM;
  const categories = safeParse<unknown>(novel.categories, []);
  return {
    title: novel.title ?? '',
    description: novel.description ?? '',
    image: novel.image ?? '',
    categories: Array.isArray(categories) ? categories.map(String) : [],
    tags: Array.isArray(novel.tags) ? novel.tags.join(', ') : (novel.tags ?? ''),
    isSaga: !!novel.saga,
    sagaName: novel.saga ?? '',
  };
}

/** Tags split at every comma, trimmed, empty pieces dropped. */
export function splitTags(text: string): string[] {
  return text
    .split(',')
    .map((tag) => tag.trim())
    .filter((tag) => tag !== '');
}

export function toggleCategory(chosen: readonly string[], label: string): string[] {
  return toggled(chosen, label);
}

export function draftOf(form: NovelForm): NovelDraft {
  return {
    title: form.title,
    description: form.description,
    image: form.image,
    categories: form.categories,
    tags: splitTags(form.tags),
    isSaga: form.isSaga,
    sagaName: form.sagaName,
    saga: form.isSaga ? form.sagaName : null,
  };
}

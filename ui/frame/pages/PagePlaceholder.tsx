interface PagePlaceholderProps {
  title: string;
}

/** Stand-in for a route whose page has not been written yet: only its name. */
export default function PagePlaceholder({ title }: PagePlaceholderProps) {
  return (
    <main className="p-8">
      <h1 className="text-3xl font-bold">{title}</h1>
    </main>
  );
}

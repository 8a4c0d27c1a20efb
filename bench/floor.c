/* The floor of start-up: a bare GTK 3 + WebKitGTK 4.1 window of 800 x 600 showing a trivial page,
 * what any host of ours pays before doing anything of its own. Prints the times (ms since the
 * process started) at which the window is mapped and the page has loaded, then stays open until
 * closed, printing the page's title whenever it changes. Given a page file, shows that page
 * instead (the floor of other figures, such as typing into a bare editable element), with the web
 * view's spell checker on for the given languages. A benchmark tool, never shipped.
 *   bench_floor [page.html [spelling language]...] */
#include <gtk/gtk.h>
#include <stdio.h>
#include <time.h>
#include <webkit2/webkit2.h>

static double started_ms;

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static gboolean on_map(GtkWidget* widget, GdkEvent* event, gpointer data) {
  printf("mapped %.0f\n", now_ms() - started_ms);
  fflush(stdout);
  return FALSE;
}

static void on_load(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  printf("load finished %.0f\n", now_ms() - started_ms);
  fflush(stdout);
}

/* A page can tell its figures through its title. */
static void on_title(WebKitWebView* view, GParamSpec* spec, gpointer data) {
  printf("title %s\n", webkit_web_view_get_title(view));
  fflush(stdout);
}

int main(int argc, char** argv) {
  started_ms = now_ms();
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Floor");
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "map-event", G_CALLBACK(on_map), NULL);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load), NULL);
  g_signal_connect(view, "notify::title", G_CALLBACK(on_title), NULL);
  gchar* page = NULL;
  if (argc > 1 && !g_file_get_contents(argv[1], &page, NULL, NULL)) {
    fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  if (argc > 2) {
    WebKitWebContext* context = webkit_web_view_get_context(WEBKIT_WEB_VIEW(view));
    webkit_web_context_set_spell_checking_enabled(context, TRUE);
    webkit_web_context_set_spell_checking_languages(context, (const gchar* const*)argv + 2);
  }
  webkit_web_view_load_html(
      WEBKIT_WEB_VIEW(view),
      page ? page
           : "<!doctype html><html lang=\"es\"><body style=\"font: 16px sans-serif; margin: 40px\">"
             "<h1>Floor</h1><p>A bare window with a trivial page.</p></body></html>",
      "about:blank");
  g_free(page);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}

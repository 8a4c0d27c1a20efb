#include "platform/gtk/gtk_dialogs.hpp"

#include <memory>

namespace qm {

namespace {

struct Owner {
  GtkWindow* parent;
  std::string title;
};

// One box on screen: the page waits for its answer until the box is closed. A box that goes
// without an answer (its window destroyed) counts as cancelled.
struct OpenBox {
  WebKitScriptDialog* dialog;
  GtkWidget* entry;

  OpenBox(WebKitScriptDialog* d, GtkWidget* e) : dialog(webkit_script_dialog_ref(d)), entry(e) {}
  OpenBox(const OpenBox&) = delete;
  OpenBox& operator=(const OpenBox&) = delete;
  ~OpenBox() {
    webkit_script_dialog_close(dialog);
    webkit_script_dialog_unref(dialog);
  }
};

void on_response(GtkDialog* box, gint response, gpointer data) {
  auto* open = static_cast<OpenBox*>(data);
  const bool accepted = response == GTK_RESPONSE_OK;
  switch (webkit_script_dialog_get_dialog_type(open->dialog)) {
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(open->dialog, accepted ? TRUE : FALSE);
      break;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      // Without a text the page's prompt() gives null, as for a cancelled box.
      if (accepted) webkit_script_dialog_prompt_set_text(open->dialog, gtk_entry_get_text(GTK_ENTRY(open->entry)));
      break;
    case WEBKIT_SCRIPT_DIALOG_ALERT: break;
  }
  gtk_widget_destroy(GTK_WIDGET(box));  // answers the page (OpenBox goes with the box)
}

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
  const auto* owner = static_cast<const Owner*>(data);
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
  const bool leaving = type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM;
  // A page leaving gets no text of its own from the web view: the box says what is at stake.
  const char* message = leaving ? "¿Salir de esta página? Los cambios que no se hayan guardado se perderán."
                                : webkit_script_dialog_get_message(dialog);
  GtkWidget* box = gtk_message_dialog_new(
      owner->parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      type == WEBKIT_SCRIPT_DIALOG_ALERT ? GTK_MESSAGE_INFO : GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s",
      message ? message : "");
  gtk_window_set_title(GTK_WINDOW(box), owner->title.c_str());
  if (type != WEBKIT_SCRIPT_DIALOG_ALERT) gtk_dialog_add_button(GTK_DIALOG(box), "_Cancelar", GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(box), leaving ? "_Salir" : "_Aceptar", GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_OK);

  GtkWidget* entry = nullptr;
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
    entry = gtk_entry_new();
    const char* initial = webkit_script_dialog_prompt_get_default_text(dialog);
    gtk_entry_set_text(GTK_ENTRY(entry), initial ? initial : "");
    gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
    GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box));
    gtk_box_pack_end(GTK_BOX(area), entry, FALSE, FALSE, 0);
  }

  // The page waits for the answer; the window's loop goes on meanwhile.
  g_signal_connect_data(
      box, "response", G_CALLBACK(on_response), std::make_unique<OpenBox>(dialog, entry).release(),
      [](gpointer d, GClosure*) { std::unique_ptr<OpenBox>(static_cast<OpenBox*>(d)); }, GConnectFlags(0));
  gtk_widget_show_all(box);
  if (entry) gtk_widget_grab_focus(entry);
  return TRUE;
}

}  // namespace

void connect_script_dialogs(WebKitWebView* view, GtkWindow* parent, const std::string& title) {
  // The owner lives as long as the signal handler, that is as long as the view.
  g_signal_connect_data(
      view, "script-dialog", G_CALLBACK(on_script_dialog), std::make_unique<Owner>(Owner{parent, title}).release(),
      [](gpointer data, GClosure*) { std::unique_ptr<Owner>(static_cast<Owner*>(data)); }, GConnectFlags(0));
}

}  // namespace qm

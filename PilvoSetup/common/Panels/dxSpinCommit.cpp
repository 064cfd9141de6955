#include "dxSpinCommit.h"

#include <wx/spinctrl.h>

#ifdef __WXGTK__
#include <glib-object.h>
#endif

#ifdef __WXGTK__
namespace
{
using Callback = std::function<void()>;

// GTK's spin button commits in its class handlers of "focus-out-event" and
// "activate"; handlers connected to the instance run before them. wx's own
// kill-focus event comes too late for this.
gboolean OnFocusOut(void*, void*, gpointer data)
{
    (*static_cast<Callback*>(data))();
    return FALSE; // let GTK (and wx) go on
}

void OnActivate(void*, gpointer data)
{
    (*static_cast<Callback*>(data))();
}

void DeleteCallback(gpointer data, GClosure*)
{
    delete static_cast<Callback*>(data);
}
} // namespace

void dxSpinCommit::Install(wxSpinCtrl* spin, std::function<void()> beforeCommit)
{
    auto* widget = static_cast<GObject*>(static_cast<void*>(spin->GetHandle()));
    // Each connection owns its copy; GLib frees it with the widget.
    g_signal_connect_data(widget, "focus-out-event", G_CALLBACK(OnFocusOut),
                          new Callback(beforeCommit), DeleteCallback, GConnectFlags(0));
    g_signal_connect_data(widget, "activate", G_CALLBACK(OnActivate),
                          new Callback(std::move(beforeCommit)), DeleteCallback, GConnectFlags(0));
}
#else
// Other toolkits do not force a typed value into the range on commit.
void dxSpinCommit::Install(wxSpinCtrl*, std::function<void()>) {}
#endif

/*
 * Talks to the X server directly through xcb, over the connection that Qt already holds. Each
 * public call fetches that connection afresh and does nothing, or returns false, when there is
 * none, so callers need no platform check. Property changes are only buffered by xcb, so the
 * functions that make them end with a flush.
 */
#include "platform/X11.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstring>
#include <string>
#include <vector>

namespace platform {

namespace {

// Waits for the server's reply, one round trip per name. The 0 makes the server create an unknown
// atom, so XCB_ATOM_NONE means that the request failed. xcb allocates the reply and the caller
// frees it.
xcb_atom_t atomNamed(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Null before the application exists or on another platform. Qt owns the connection: never
// disconnect it.
xcb_connection_t *connection()
{
    auto *x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

} // namespace

bool onX11()
{
    return connection() != nullptr;
}

void clearX11Title(QWidget *window)
{
    xcb_connection_t *c = connection();
    // winId() would create the native window, so one not yet created is left alone.
    if (c == nullptr || window == nullptr || !window->testAttribute(Qt::WA_WState_Created))
        return;
    auto id = xcb_window_t(window->winId());
    xcb_atom_t utf8 = atomNamed(c, "UTF8_STRING");
    for (const char *property : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
        xcb_atom_t atom = atomNamed(c, property);
        // Zero elements leave the property present but empty, which differs from deleting it.
        if (atom != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom, utf8, 8, 0, "");
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(c);
}

void setX11WindowTypes(QWidget *window, std::initializer_list<const char *> types)
{
    xcb_connection_t *c = connection();
    if (c == nullptr || window == nullptr)
        return;
    // Here winId() may create the native window, so types can be set before it is shown.
    auto id = xcb_window_t(window->winId());
    std::vector<xcb_atom_t> atoms;
    for (const char *type : types) {
        std::string name = std::string("_NET_WM_WINDOW_TYPE_") + type;
        xcb_atom_t atom = atomNamed(c, name.c_str());
        if (atom != XCB_ATOM_NONE)
            atoms.push_back(atom);
    }
    xcb_atom_t property = atomNamed(c, "_NET_WM_WINDOW_TYPE");
    if (property == XCB_ATOM_NONE || atoms.empty())
        return;
    // The count is in 32-bit atoms, not bytes: two types give 2. Their order is the order of
    // preference.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, property, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                        atoms.data());
    xcb_flush(c);
}

bool queryX11CapsLock(bool &on)
{
    xcb_connection_t *c = connection();
    if (c == nullptr)
        return false;
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen == nullptr)
        return false;
    xcb_query_pointer_reply_t *reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, screen->root), nullptr);
    if (reply == nullptr)
        return false;
    // Written only on success; after false the caller's value is unchanged.
    on = (reply->mask & XCB_MOD_MASK_LOCK) != 0;
    free(reply);
    return true;
}

void flushX11()
{
    if (xcb_connection_t *c = connection())
        xcb_flush(c);
}

} // namespace platform

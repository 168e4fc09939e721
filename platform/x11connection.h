#pragma once

// The X connection of Qt's xcb platform, for the window calls.

#include <QByteArray>
#include <xcb/xcb.h>

namespace platform {

// Null when the application does not run on X11.
xcb_connection_t *x11Connection();

// The atom of name, created when missing; XCB_ATOM_NONE on failure.
xcb_atom_t x11Atom(xcb_connection_t *connection, const QByteArray &name);

} // namespace platform

/*
 * Replaces one property on a window's native X11 window, over the connection Qt already holds, and
 * returns without changing anything if the platform, connection or native window is lacking.
 */
#include "WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace tarnok {

void askCaptionOnlyFrame(QWidget* window) {
    // The offscreen platform answers for X11 too, without a connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // Checked before winId() below, which would otherwise create the native window as a side
    // effect.
    if (!connection || !window->windowHandle() || !window->windowHandle()->handle()) return;
    static constexpr char Name[] = "_MOTIF_WM_HINTS";
    // The reply is malloc'd by xcb and owned here, hence free as deleter. The 0 lets the server
    // create a missing atom; the length, 15, omits the terminator.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof Name - 1, Name),
                              nullptr),
        &std::free);
    if (!atom) return;
    // The Motif window manager hints: flags, functions, decorations, input
    // mode, status.
    constexpr std::uint32_t HasFunctions = 1, HasDecorations = 2;
    constexpr std::uint32_t FunctionMove = 4;
    constexpr std::uint32_t DecorBorder = 2, DecorTitle = 8;
    // Works out as {3, 4, 10, 0, 0}; without its flag bit, a field is ignored.
    const std::array<std::uint32_t, 5> hints = {HasFunctions | HasDecorations, FunctionMove,
                                                DecorBorder | DecorTitle, 0, 0};
    // The length counts 32-bit items, so 5, not 20 bytes.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), atom->atom, atom->atom, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    xcb_flush(connection);
}

} // namespace tarnok

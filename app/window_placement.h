#pragma once

#include <QGuiApplication>

// Whether the compositor places the program's windows itself, as on Wayland: a window learns
// neither where it is nor may it ask for a place, and a tool window is placed by the window
// it belongs to. On X the program keeps and asks for its windows' places.
inline bool CompositorPlacesWindows() {
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

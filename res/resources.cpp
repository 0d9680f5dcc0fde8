/*
 * Registers the compiled-in icons and translations once, inside a static's initialiser.
 */
#include "resources.h"

#include <QtCore/qresource.h>

void InitResources() {
    static const bool linked = [] {
        Q_INIT_RESOURCE(icons);
        Q_INIT_RESOURCE(translations);
        return true;
    }();
    (void)linked;
}

/*
 * Registers the compiled-in icons collection with Qt when the program asks.
 */
#include "resources.h"

#include <QtCore/qresource.h>

void InitResources() {
    Q_INIT_RESOURCE(icons);
}

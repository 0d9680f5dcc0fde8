/*
 * Keeps one process-wide host pointer, null until set and never deleted here.
 */
#include "view_host.h"

static ViewHost* g_host = nullptr;

void SetViewHost(ViewHost* host) {
    g_host = host;
}
ViewHost* GetViewHost() {
    return g_host;
}

#include "temporary_files.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace {

// A slot's path is written while the slot is Filling and read only while it is Live or
// Taken, so the handler never sees half a path.
enum SlotState : int { Free, Filling, Live, Taken };

struct Slot {
    std::atomic<int> state{Free};
    char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may use no lock");

// More writers than this at once are not expected; any beyond are still cleaned up later.
constexpr int kSlots = 32;
Slot g_slots[kSlots];

}  // namespace

int RegisterTemporaryFile(const char* path) {
    const size_t length = std::strlen(path);
    if (length >= PATH_MAX)
        return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = Free;
        if (g_slots[i].state.compare_exchange_strong(expected, Filling)) {
            std::memcpy(g_slots[i].path, path, length + 1);
            g_slots[i].state.store(Live);
            return i;
        }
    }
    return -1;
}

void UnregisterTemporaryFile(int slot) {
    if (slot < 0)
        return;
    // A slot that a handler has Taken stays so: the process is ending.
    int expected = Live;
    g_slots[slot].state.compare_exchange_strong(expected, Free);
}

void RemoveLiveTemporaryFiles() {
    for (Slot& slot : g_slots) {
        int expected = Live;
        if (slot.state.compare_exchange_strong(expected, Taken))
            ::unlink(slot.path);
    }
}

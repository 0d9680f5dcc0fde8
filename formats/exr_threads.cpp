/*
 * Sets OpenEXR's process-wide thread count from the caller's number.
 */
#include "exr_threads.h"

#include <ImfThreading.h>

#include <thread>

void UseExrThreads(int threads) {
    Imf::setGlobalThreadCount(threads > 0 ? threads : int(std::thread::hardware_concurrency()));
}

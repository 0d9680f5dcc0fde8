#pragma once

// OpenEXR compresses and decompresses a file's chunks of rows on threads of its own when
// told to; the bytes are the same whatever their number. threads 0 is one per hardware
// thread. For a process that writes or reads many files one after the other.
void UseExrThreads(int threads);

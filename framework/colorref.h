#pragma once

#include <QColor>
#include <cstdint>

// Colours held as 0x00BBGGRR (red in the low byte), as the record and the window colour do.
inline QColor FromColorref(uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
inline uint32_t ToColorref(const QColor& c) {
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

#pragma once

// Redraw flags a document passes to its views as update hints; hint 0 means the document's
// contents were replaced.
inline constexpr int RDW_INVALIDATE = 0x1;
inline constexpr int RDW_ERASE = 0x4;
inline constexpr int RDW_UPDATENOW = 0x100;

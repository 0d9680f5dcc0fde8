#pragma once

#include <cstdint>

#include "deep_view.h"
#include "palette.h"

// The colours of a deep view's counts. A limit of 64, 512 or 4096 colours exactly as the
// record's quality of that limit does. Any other limit takes the high quality's palette and
// carries it on past its 4096 colours without a seam: colours continue its hue walk at full
// lightness (its entries repeat every 255 from entry 57 on), grey levels run the ramp down
// again and up again.
class DeepPalette {
  public:
    explicit DeepPalette(const DeepView& view);
    uint32_t operator()(uint32_t count) const {
        if (count >= m_limit)
            return m_table.back();
        if (count < m_counted)
            return m_table[count];
        if (!m_grey)
            return m_table[kHueCycleStart + (count - kHueCycleStart) % kHueCycle];
        const uint32_t k = count % (2 * (m_counted - 1));
        return m_table[k < m_counted ? k : 2 * (m_counted - 1) - k];
    }

  private:
    static constexpr uint32_t kHueCycle = 255;
    static constexpr uint32_t kHueCycleStart = 4096 - kHueCycle;
    Palette m_table;
    uint32_t m_counted;  // entries before the colour of points that never escape
    uint32_t m_limit;
    bool m_grey;
};

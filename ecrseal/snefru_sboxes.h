#pragma once
// The 16 standard Snefru S-boxes, 256 words each; S-boxes 2p and 2p + 1 serve pass p.

#include <cstdint>

namespace ecrseal {
extern const std::uint32_t kSnefruSBoxes[16][256];
} // namespace ecrseal

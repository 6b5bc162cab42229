/*
 * Computes the busy bar's colours from a frame description alone and keeps no state between calls.
 * ShockFrameColors derives the gradient length p, then either draws one gradient that bounces
 * between the ends (Reflection) or samples a repeating band of period 2p. The band styles share
 * their sampling in pairs; what sets the two of a pair apart is the sign with which
 * AdvanceShockPhase applies the step. A caller feeds the phase it returns into the next frame.
 */
#include "ui/ShockFrame.h"

#include <algorithm>

#include "ui/ColorBlend.h"

namespace qm {

namespace {

// The colour at weight w of 0 .. p: ForeColor at 0, BackColor at p.
class TMix {
public:
  // p must be above 0, since each blend divides by it.
  TMix(TColor back, TColor fore, int32_t p) : back_(back), fore_(fore), p_(p) {}
  TColor operator()(int64_t w) const {
    w = std::clamp<int64_t>(w, 0, p_);
    TColor color = 0;
    for (int shift : {0, 8, 16}) {
      // Both terms are truncated separately. With back 100, fore 200, p = 4 and w = 1 the channel
      // is 25 + 150 = 175.
      const int64_t value =
          int64_t{ColorChannel(back_, shift)} * w / p_ + int64_t{ColorChannel(fore_, shift)} * (p_ - w) / p_;
      color |= static_cast<TColor>(std::min<int64_t>(value, 0xFF)) << shift;
    }
    return color;
  }

private:
  TColor back_;
  TColor fore_;
  int64_t p_;
};

// The % operator keeps the sign of the value, so -3 in a range of 10 gives -3 and is lifted to 7.
// The range must be positive.
int64_t Wrap(int64_t value, int64_t range) {
  const int64_t rest = value % range;
  return rest < 0 ? rest + range : rest;
}

// The repeating band: BackColor at q = 0, ForeColor at q = p, BackColor again at 2p.
TColor Band(const TMix& mix, int32_t p, int64_t q) { return q <= p ? mix(p - q) : mix(q - p); }

// Positions off the bar are dropped, so callers need not clip.
void Put(std::vector<TColor>& colors, int64_t x, TColor color) {
  if (x >= 0 && x < static_cast<int64_t>(colors.size())) colors[static_cast<size_t>(x)] = color;
}

// Expects phase in 0 .. 2l - 1; that keeps e below l and the clamp bounds in order. In the first
// half the bright edge moves right: with l = 10, p = 4 and phase 6, positions 2 to 5 get weights
// 3, 2, 1, 0. In the second half it moves left: phase 16 puts weights 0 to 3 on positions 4 to 7.
void Reflection(std::vector<TColor>& colors, const TMix& mix, int32_t l, int32_t p, int32_t phase) {
  if (phase < l) {
    const int32_t e = phase;
    if (p < e) {
      for (int32_t k = 0; k < p; ++k) Put(colors, e - p + k, mix(p - 1 - k));
      return;
    }
    for (int32_t x = 0; x < e; ++x) Put(colors, x, mix(e - 1 - x));
    // The tail folded back at the start continues after the peak.
    const int32_t r = std::clamp(p - 2 * e, 0, l - e);
    for (int32_t k = 0; k < r; ++k) Put(colors, e + k, mix(2 * e + k));
    return;
  }
  const int32_t e = phase - l;
  if (p < e) {
    for (int32_t k = 0; k < p; ++k) Put(colors, l - e + k, mix(k));
    return;
  }
  for (int32_t k = 0; k < e; ++k) Put(colors, l - e + k, mix(k));
  const int32_t r = std::clamp(p - 2 * e, 0, l - e);
  for (int32_t k = 0; k < r; ++k) Put(colors, l - e - r + k, mix(2 * e + r - k));
}

}  // namespace

int32_t ShockGradientLength(int32_t length, int32_t sockRatio) {
  if (length <= 0) return 0;
  // The product is formed in 64 bits before dividing. A length of 200 at ratio 250 gives 50; a
  // length of 3 at ratio 300 gives 0, which callers treat as no gradient.
  return static_cast<int32_t>(int64_t{std::clamp(sockRatio, 1, 1000)} * length / 1000);
}

std::vector<TColor> ShockFrameColors(const TShockFrame& frame) {
  const int32_t l = std::max(frame.Length, 0);
  std::vector<TColor> colors(static_cast<size_t>(l), frame.BackColor & 0xFFFFFF);
  const int32_t p = ShockGradientLength(l, frame.SockRatio);
  if (p <= 0) return colors;
  const TMix mix(frame.BackColor, frame.ForeColor, p);
  switch (frame.Style) {
    case TSPStyle::skReflection:
      Reflection(colors, mix, l, p, static_cast<int32_t>(Wrap(frame.Phase, int64_t{2} * l)));
      break;
    case TSPStyle::skStream:
    case TSPStyle::skBackStream:
      // With p = 4, q from 0 to 7 gives the weights 4, 3, 2, 1, 0, 1, 2, 3, and then the band
      // repeats.
      for (int32_t x = 0; x < l; ++x) Put(colors, x, Band(mix, p, Wrap(int64_t{frame.Phase} + x, int64_t{2} * p)));
      break;
    case TSPStyle::skSpout:
    case TSPStyle::skSwallow: {
      // Both halves mirror each other around the middle. With l = 7, m is 3 and the pairs cover
      // positions 0 to 5; position 6 has no partner and repeats the last colour. With l = 1 the
      // loop does not run, so last needs its value beforehand.
      const int32_t m = l / 2;
      TColor last = Band(mix, p, Wrap(frame.Phase, int64_t{2} * p));
      for (int32_t d = 0; d < m; ++d) {
        last = Band(mix, p, Wrap(int64_t{frame.Phase} + d, int64_t{2} * p));
        Put(colors, m + d, last);
        Put(colors, m - d - 1, last);
      }
      if (l % 2 == 1) Put(colors, l - 1, last);
      break;
    }
  }
  return colors;
}

// The colour at x depends on phase + x, so a falling phase moves the pattern towards higher
// positions and a rising one towards lower. Hence skStream runs forward and skSpout outward from
// the middle, while skBackStream and skSwallow run the other way. The step is wrapped before it is
// added, which keeps the sum small. With p = 4, phase 1 and step 3, skStream gives -2, wrapped to
// 6.
int32_t AdvanceShockPhase(TSPStyle style, int32_t phase, int64_t step, int32_t length, int32_t sockRatio) {
  const int32_t p = ShockGradientLength(length, sockRatio);
  if (p <= 0) return 0;
  switch (style) {
    case TSPStyle::skReflection:
      return static_cast<int32_t>(Wrap(int64_t{phase} + Wrap(step, int64_t{2} * length), int64_t{2} * length));
    case TSPStyle::skBackStream:
    case TSPStyle::skSwallow:
      return static_cast<int32_t>(Wrap(int64_t{phase} + Wrap(step, int64_t{2} * p), int64_t{2} * p));
    case TSPStyle::skStream:
    case TSPStyle::skSpout:
      return static_cast<int32_t>(Wrap(int64_t{phase} - Wrap(step, int64_t{2} * p), int64_t{2} * p));
  }
  return 0;
}

}  // namespace qm

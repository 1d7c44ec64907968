/*
 * Interpolates numbers and colours and compares doubles within tolerances. Colour mixing decodes
 * each sRGB channel to linear light, interpolates there, and encodes the result again, so the
 * blend follows light intensity rather than the stored byte values. Interpolation between
 * coinciding points falls back to the mean, which avoids a division by zero.
 */
#include "number_utils.h"

#include <algorithm>
#include <cmath>

namespace stovik {

namespace {

// The sRGB curve is a straight line near black and a power above it: channel 10 (0.0392) takes the
// line, channel 11 (0.0431) the power.
double SrgbChannelToLinear(uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int LinearToSrgbChannel(double linear) {
  const double c = linear <= 0.0031308 ? 12.92 * linear
                                       : 1.055 * std::pow(linear, 0.4166666667) - 0.055;
  // The cast truncates, so 127.9 becomes 127.
  return static_cast<int>(c * 255.0);
}

}  // namespace

uint32_t MixColorsSRGB(uint32_t colour1, double value1, uint32_t colour2, double value2,
                       double value) {
  int channels[3];
  for (int k = 0; k < 3; ++k) {
    const double l1 = SrgbChannelToLinear((colour1 >> (8 * k)) & 0xFF);
    const double l2 = SrgbChannelToLinear((colour2 >> (8 * k)) & 0xFF);
    double l;
    if (std::fabs(value2 - value1) < 1e-300) {
      l = (l1 + l2) / 2;
    } else {
      // Gives l1 at value1 and l2 at value2. With values 0 and 10, value 2.5 yields 0.75·l1 +
      // 0.25·l2.
      l = l2 + (value - value2) * (l2 - l1) / (value2 - value1);
    }
    // A value that is not a number mixes nothing: it takes the first colour.
    if (std::isnan(l)) l = l1;
    // Clamping holds a value outside the two points within the channel's range. The NaN test has
    // to come first, since clamp would pass NaN on to the integer cast.
    channels[k] = LinearToSrgbChannel(std::clamp(l, 0.0, 1.0));
  }
  return MakeRGB(channels[0], channels[1], channels[2]);
}

// Out-of-range channels saturate instead of spilling into their neighbours; (255, 128, 0) packs to
// 33023.
uint32_t MakeRGB(int r, int g, int b) {
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
  return static_cast<uint32_t>(r + 256 * g + 65536 * b);
}

// Extrapolates freely outside x1..x2: the points (0, 10) and (4, 30) give 15 at x = 1 and 35 at x
// = 5.
double LinearAt(double x1, double y1, double x2, double y2, double x) {
  if (std::fabs(x2 - x1) < 1e-300) return (y1 + y2) / 2;
  return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

// Either tolerance suffices, and both tests are strict: with both tolerances zero even equal
// numbers fail, and two zeros need a positive absTol. A NaN compares as different.
bool NearlyEqual(double a, double b, double absTol, double relTol, double* diff) {
  const double d = std::fabs(a - b);
  if (diff) *diff = d;
  return d < absTol || d < relTol * std::max(std::fabs(a), std::fabs(b));
}

// Runs through every element even after a mismatch, so that maxDiff covers the whole vector. An
// empty vector counts as equal with difference 0.
bool VectorsNearlyEqual(int n, const double* x, const double* y, double absTol, double relTol,
                        double* maxDiff) {
  bool all = true;
  double largest = 0;
  for (int i = 0; i < n; ++i) {
    double d;
    if (!NearlyEqual(x[i], y[i], absTol, relTol, &d)) all = false;
    if (d > largest) largest = d;
  }
  if (maxDiff) *maxDiff = largest;
  return all;
}

bool BufferFits(const void* bufferStart, size_t bufferSize, const void* position, size_t count) {
  // The sum is tested for wrapping too: a position 8 bytes before the buffer with count 16 would
  // otherwise wrap to 8 and seem to fit.
  const uintptr_t offset =
      reinterpret_cast<uintptr_t>(position) - reinterpret_cast<uintptr_t>(bufferStart);
  // Compared as unsigned numbers: a position before the buffer wraps to a
  // huge offset and never fits.
  return offset + count >= offset && offset + count <= bufferSize;
}

}  // namespace stovik

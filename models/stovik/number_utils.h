#pragma once
// Colour mixing in linear light and absolute-or-relative tolerance tests.

#include <cstddef>
#include <cstdint>

namespace stovik {

// Colours: red in the low byte, then green, then blue.
uint32_t MixColorsSRGB(uint32_t colour1, double value1, uint32_t colour2, double value2,
                       double value);
uint32_t MakeRGB(int r, int g, int b);
double LinearAt(double x1, double y1, double x2, double y2, double x);
bool NearlyEqual(double a, double b, double absTol, double relTol, double* diff);
bool VectorsNearlyEqual(int n, const double* x, const double* y, double absTol, double relTol,
                        double* maxDiff);
bool BufferFits(const void* bufferStart, size_t bufferSize, const void* position, size_t count);

}  // namespace stovik

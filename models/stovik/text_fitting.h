#pragma once
// Fitting a label into a node's rectangle or ellipse by shrinking the
// drawing font.

namespace stovik {

// (available width, height, text width, height, &scale, &x, &y) -> fits.
using TFitFunction = bool (*)(int w, int h, int tw, int th, double* scale, int* x, int* y);

bool FitInRect(int w, int h, int tw, int th, double* scale, int* x, int* y);
bool FitInUpperHalf(int w, int h, int tw, int th, double* scale, int* x, int* y);
bool FitInLowerHalf(int w, int h, int tw, int th, double* scale, int* x, int* y);
bool FitInEllipse(int w, int h, int tw, int th, double* scale, bool half);
bool FitInEllipseCentred(int w, int h, int tw, int th, double* scale, int* x, int* y);
bool FitInEllipseAbove(int w, int h, int tw, int th, double* scale, int* x, int* y);
bool FitInEllipseBelow(int w, int h, int tw, int th, double* scale, int* x, int* y);

// Sets the drawing font's height so that `text` fits the box (less the
// margins); x and y receive its top-left corner in box coordinates.
bool FitTextFont(const char* text, int height, TFitFunction fit, int boxWidth, int boxHeight,
                 int* x, int* y, int marginX, int marginY);

}  // namespace stovik

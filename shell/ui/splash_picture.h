#pragma once
// The product picture of the splash screen and the About box, stored with
// the program.

#include <QImage>

// The picture, 389 × 264, in the screen's own format; any thread.
QImage SplashProductImage();

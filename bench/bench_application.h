#pragma once
// Blocks measure their name font and pictures paint, and dialog parts are
// widgets, which needs an application object; benchmarks run headless, so
// one offscreen application is made the first time any benchmark asks.

void EnsureBenchApplication();

#pragma once
// Blocks measure their name font and pictures paint, which needs a GUI
// application object; benchmarks run headless, so one offscreen application
// is made the first time any benchmark asks.

void EnsureBenchApplication();

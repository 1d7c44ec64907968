#pragma once
// The scheme window answers what the lower layers ask of a subsystem's
// editor window: opening, placing, closing and refreshing it, the window
// services of the models, and forgetting objects that go away. The program
// calls this once at start-up.

void InstallSchemeWindowHosts();

#include <cstdint>
#include <functional>

class TMacroBlock;

// Where a point of a subsystem shown by a view port (not by its window)
// lies in the port's window; the program's view ports answer it.
using TViewportPointSource =
    std::function<bool(TMacroBlock* subsystem, int32_t x, int32_t y, int32_t& windowX,
                       int32_t& windowY)>;
void SetViewportPointSource(TViewportPointSource source);

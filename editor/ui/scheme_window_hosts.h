#pragma once
// The scheme window answers what the lower layers ask of a subsystem's
// editor window: opening, placing, closing and refreshing it, the window
// services of the models, and forgetting objects that go away. The program
// calls this once at start-up.

void InstallSchemeWindowHosts();

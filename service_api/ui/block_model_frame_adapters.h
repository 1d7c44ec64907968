#pragma once
// The real model library frame and auto-compiled-model frame as the pages
// the model block properties dialog hosts. The shell calls this once at
// start-up; until then the dialog shows placeholders.

void InstallStandardBlockModelFramePages();

#pragma once
// The real model library frame and auto-compiled-model frame as the pages
// the block properties dialogs host (model block, port block, subsystem),
// the block size dialog behind their size buttons, and the picture
// library's text rectangle frame of the port block dialog. The shell calls
// this once at start-up; until then the dialogs show placeholders.

void InstallStandardBlockModelFramePages();

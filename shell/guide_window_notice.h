#pragma once
// The notices to the guide program named by "/guidewin": code 0 when the
// program has started, 1 when it ends normally. The guide program listens
// on a local socket named after the handle it gave, "ZpxGuide-XXXXXXXX"
// (eight upper-case hex digits) in the user's runtime folder
// ($XDG_RUNTIME_DIR, else /tmp/zpx-<uid>/). Each notice is one record:
// uint32 code, uint32 data size (0), little-endian. A guide program that
// is not there or does not take the record within a second is left alone.

#include <QString>

#include <cstdint>

QString GuideWindowSocketPath(uint32_t guideWindow);
// False when the notice could not be delivered.
bool SendGuideWindowNotice(uint32_t guideWindow, int32_t code);

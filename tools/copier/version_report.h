#pragma once
// The copier's version report for the updater: `reportversion <file>`
// writes `"2.0.2",0` (nine bytes, UTF-8, no line end) into the file; with
// `delmarker <marker>` after it, the marker file is deleted when its bytes
// up to the first NUL are exactly the marker text. Nothing else runs.

#include <QString>

namespace copier {

inline constexpr char kCopierVersionText[] = "\"2.0.2\",0";
inline constexpr char kCopierMarkerText[] = "ZpxCopyServiceMarkerFile";

void ReportCopierVersion(const QString& reportFile, const QString& markerFile);

}  // namespace copier

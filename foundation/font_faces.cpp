#include "foundation/font_faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <iterator>
#include <mutex>

namespace {

struct TFaceSubstitute {
  const char* Face;
  const char* Installed;
};

// Faces common in schemes and forms written on the original system, each
// with the installed face whose metrics come closest.
constexpr TFaceSubstitute kFaceSubstitutes[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"MS Sans Serif", "DejaVu Sans"},
    {"Microsoft Sans Serif", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans"},
    {"Symbol", "DejaVu Sans"},
    {"Lucida Console", "DejaVu Sans Mono"},
    {"Consolas", "DejaVu Sans Mono"},
    {"Georgia", "DejaVu Serif"},
};

constexpr const char* kDefaultFace = "DejaVu Sans";

bool FaceInstalled(const QString& face) {
  return !face.isEmpty() && QFontDatabase::hasFamily(face);
}

}  // namespace

QString DefaultInstalledFace() {
  const QString face = QString::fromLatin1(kDefaultFace);
  if (FaceInstalled(face)) return face;
  const QStringList all = QFontDatabase::families();
  return all.isEmpty() ? face : all.first();
}

namespace {

// Asking the font database whether a face is installed goes to fontconfig
// (a fraction of a millisecond for a face it lacks), and every text item asks
// on every measure: the answers are kept per face. Faces come from files, so
// the table is bounded by starting afresh when full.
constexpr qsizetype kMaxKnownFaces = 256;

QString ResolveInstalledFontFace(const QString& face) {
  if (FaceInstalled(face)) return face;
  for (const TFaceSubstitute& s : kFaceSubstitutes) {
    if (face.compare(QLatin1String(s.Face), Qt::CaseInsensitive) != 0) continue;
    const QString installed = QString::fromLatin1(s.Installed);
    if (FaceInstalled(installed)) return installed;
    break;
  }
  return DefaultInstalledFace();
}

}  // namespace

QString InstalledFontFace(const QString& face) {
  static std::mutex mutex;
  static QHash<QString, QString> known;
  {
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = known.constFind(face);
    if (found != known.constEnd()) return found.value();
  }
  QString installed = ResolveInstalledFontFace(face);
  const std::lock_guard<std::mutex> lock(mutex);
  if (known.size() >= kMaxKnownFaces) known.clear();
  known.insert(face, installed);
  return installed;
}

void SetFontFace(QFont& font, const QString& face) {
  const QString installed = InstalledFontFace(face);
  if (installed == face || face.isEmpty())
    font.setFamilies({face});
  else
    font.setFamilies({face, installed});
}

QString FontFaceOf(const QFont& font) {
  const QStringList families = font.families();
  return families.isEmpty() ? font.family() : families.first();
}

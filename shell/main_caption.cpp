#include "shell/main_caption.h"

#include <algorithm>

#include "platform/native_file_names.h"

namespace {

// The file name without folder and extension, whichever delimiter the
// name was written with.
QString SchemeNameForCaption(const QString& file) {
  QString name = file;
  const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
  if (slash >= 0) name = name.mid(slash + 1);
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot > 0) name.truncate(dot);
  return name;
}

}  // namespace

QString BuildMainCaption(const TMainCaptionParts& parts) {
  QString caption = parts.BaseCaption;
  if (parts.DebugLibrary)
    caption += u' ' + parts.DebugTitle + u' ' + parts.PlatformWord;
  if (!parts.SchemeFile.isEmpty())
    caption += QStringLiteral(" - ") + ShownFileNameText(SchemeNameForCaption(parts.SchemeFile));
  else if (parts.Root)
    caption += QStringLiteral(" - ") + parts.UntitledName;
  if (!parts.Extra1.isEmpty()) caption += QStringLiteral(" [") + parts.Extra1 + u']';
  if (!parts.Extra2.isEmpty()) caption += QStringLiteral(" [") + parts.Extra2 + u']';
  if (parts.Guided) caption += QStringLiteral(" [Guided]");
  return caption;
}

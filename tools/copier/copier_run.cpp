#include "tools/copier/copier_run.h"

#include <cstdio>

#include "tools/common/tool_files.h"

namespace copier {

namespace {

QString CopierRunCaption(TCopierBuild build) {
  return build == TCopierBuild::Normal ? QStringLiteral("ZpxCpyNE") : QStringLiteral("ZpxCopy");
}

}  // namespace

QString TCopierRun::Caption() const { return CopierRunCaption(Build); }

QString TCopierRun::WindowTitle() const {
  return Build == TCopierBuild::Normal ? QStringLiteral("ZPXNormalFileCopier_32")
                                       : QStringLiteral("ZPXElevatedFileCopier_32");
}

TCopierStatusView::~TCopierStatusView() = default;

void TCopierRun::AppendSystemMessage(bool useLastError, uint32_t code) {
  StatusText += u'\n' + ToolSystemErrorText(useLastError ? ToolLastError() : code);
}

void TCopierRun::ShowStatus() const {
  if (!Show) return;
  if (View) {
    View->ShowText(WindowTitle(), StartupText + StatusText);
    return;
  }
  const QByteArray text = (WindowTitle() + QStringLiteral(": ") + StartupText + StatusText).toUtf8();
  std::fprintf(stderr, "%s\n", text.constData());
  std::fflush(stderr);
}

}  // namespace copier

#include "interface_texts/ui/message_box_presenter.h"

#include <QApplication>

#include <cstdio>

#include "interface_texts/general_words.h"
#include "interface_texts/message_boxes.h"
#include "platform/ui/flag_message_box.h"

namespace {
// With ZPX_MESSAGE_REPORT set, every box shown first writes a line
// "message: <flags>: <text>" (line breaks as " | ") on standard output, so
// that a program driven from outside can tell which box it is answering.
void ReportShownMessageBox(const QString& text, int flags) {
  static const bool asked = !qgetenv("ZPX_MESSAGE_REPORT").isEmpty();
  if (!asked) return;
  QString line = text;
  line.replace(QStringLiteral("\r\n"), QStringLiteral(" | ")).replace(u'\n', QStringLiteral(" | "));
  std::printf("message: %d: %s\n", flags, line.toUtf8().constData());
  std::fflush(stdout);
}
}  // namespace

int QtMessageBoxPresenter(const QString& text, const QString& caption, int flags) {
  ReportShownMessageBox(text, flags);
  TFlagMessageBox box(text, caption, flags, QApplication::activeWindow());
  const struct {
    int32_t Code;
    TGeneralWord Word;
  } captions[] = {{kIdOk, gwOKButton}, {kIdCancel, gwCancelButton}, {kIdYes, gwYesButton},
                  {kIdNo, gwNoButton}};
  for (const auto& c : captions) box.SetButtonWord(c.Code, GeneralWord(c.Word));
  return box.ExecCode();
}

void InstallQtMessageBoxPresenter() { SetMessageBoxPresenter(QtMessageBoxPresenter); }

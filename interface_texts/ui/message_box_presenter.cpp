#include "interface_texts/ui/message_box_presenter.h"

#include <QAbstractButton>
#include <QApplication>

#include "interface_texts/general_words.h"
#include "interface_texts/message_boxes.h"
#include "platform/ui/flag_message_box.h"

int QtMessageBoxPresenter(const QString& text, const QString& caption, int flags) {
  TFlagMessageBox box(text, caption, flags, QApplication::activeWindow());
  const struct {
    int32_t Code;
    TGeneralWord Word;
  } captions[] = {{kIdOk, gwOKButton}, {kIdCancel, gwCancelButton}, {kIdYes, gwYesButton},
                  {kIdNo, gwNoButton}};
  for (const auto& c : captions) {
    if (QAbstractButton* button = box.ButtonForCode(c.Code)) button->setText(GeneralWord(c.Word));
  }
  return box.ExecCode();
}

void InstallQtMessageBoxPresenter() { SetMessageBoxPresenter(QtMessageBoxPresenter); }

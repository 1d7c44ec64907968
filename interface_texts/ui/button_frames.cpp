#include "interface_texts/ui/button_frames.h"

#include <QToolButton>

#include "platform/ui/form_conventions.h"

namespace {

enum class TListButtonKind { Add, Up, Down, Delete };

// A 23 × 23 button with its glyph and hint at (x, y) of the frame.
QToolButton* MakeListEditButton(QWidget* frame, const char* name, TListButtonKind kind, int x,
                                int y) {
  auto* button = Named(new QToolButton(frame), name);
  button->setGeometry(x, y, 23, 23);
  button->setAutoRaise(true);
  switch (kind) {
    case TListButtonKind::Add:
      button->setText(QStringLiteral("+"));
      button->setToolTip(QStringLiteral("Добавить"));
      break;
    case TListButtonKind::Up:
      button->setArrowType(Qt::UpArrow);
      button->setToolTip(QStringLiteral("Переместить вверх"));
      break;
    case TListButtonKind::Down:
      button->setArrowType(Qt::DownArrow);
      button->setToolTip(QStringLiteral("Переместить вниз"));
      break;
    case TListButtonKind::Delete:
      button->setText(QStringLiteral("✕"));
      button->setToolTip(QStringLiteral("Удалить"));
      break;
  }
  return button;
}

void SetButtonFrameFont(QWidget* frame) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(13);
  frame->setFont(font);
}

}  // namespace

TButtonsHorz_AUDX_Frame::TButtonsHorz_AUDX_Frame(QWidget* parent) : TFormFrame(parent) {
  SetButtonFrameFont(this);
  AddButton = MakeListEditButton(this, "AddButton", TListButtonKind::Add, 0, 0);
  UpButton = MakeListEditButton(this, "UpButton", TListButtonKind::Up, 24, 0);
  DownButton = MakeListEditButton(this, "DownButton", TListButtonKind::Down, 48, 0);
  DeleteButton = MakeListEditButton(this, "DeleteButton", TListButtonKind::Delete, 80, 0);
  setFixedSize(103, 23);
}

void TButtonsHorz_AUDX_Frame::SetButtons(bool add, bool up, bool down, bool del) {
  AddButton->setEnabled(add);
  UpButton->setEnabled(up);
  DownButton->setEnabled(down);
  DeleteButton->setEnabled(del);
}

std::vector<std::pair<const char*, QAbstractButton*>> TButtonsHorz_AUDX_Frame::TranslatedButtons()
    const {
  return {{"_Add", AddButton}, {"_Up", UpButton}, {"_Down", DownButton}, {"_Del", DeleteButton}};
}

TButtonsHorz_AX_Frame::TButtonsHorz_AX_Frame(QWidget* parent) : TFormFrame(parent) {
  SetButtonFrameFont(this);
  AddButton = MakeListEditButton(this, "AddButton", TListButtonKind::Add, 0, 0);
  DeleteButton = MakeListEditButton(this, "DeleteButton", TListButtonKind::Delete, 32, 0);
  setFixedSize(55, 23);
}

void TButtonsHorz_AX_Frame::SetButtons(bool add, bool del) {
  AddButton->setEnabled(add);
  DeleteButton->setEnabled(del);
}

std::vector<std::pair<const char*, QAbstractButton*>> TButtonsHorz_AX_Frame::TranslatedButtons()
    const {
  return {{"_Add", AddButton}, {"_Del", DeleteButton}};
}

TButtonsVert_AX_Frame::TButtonsVert_AX_Frame(QWidget* parent) : TFormFrame(parent) {
  SetButtonFrameFont(this);
  AddButton = MakeListEditButton(this, "AddButton", TListButtonKind::Add, 0, 0);
  DeleteButton = MakeListEditButton(this, "DeleteButton", TListButtonKind::Delete, 0, 32);
  setFixedSize(23, 55);
}

void TButtonsVert_AX_Frame::SetButtons(bool add, bool del) {
  AddButton->setEnabled(add);
  DeleteButton->setEnabled(del);
}

std::vector<std::pair<const char*, QAbstractButton*>> TButtonsVert_AX_Frame::TranslatedButtons()
    const {
  return {{"_Add", AddButton}, {"_Del", DeleteButton}};
}

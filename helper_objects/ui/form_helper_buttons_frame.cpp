// The button row of a button-set dialog input.

#include "helper_objects/ui/form_helper_buttons_frame.h"

#include <QPushButton>
#include <QStringList>

#include <algorithm>

#include "helper_objects/ui/helper_object_form.h"

TButtonRowPlacement PlaceButtonRow(int32_t count, int32_t clientWidth, int32_t width, int32_t gap) {
  TButtonRowPlacement p;
  if (count <= 0) return p;
  if (count == 1) {
    p.Width = clientWidth;
    p.Lefts.push_back(0);
    return p;
  }
  int64_t w = width >= 1 ? width : (int64_t(clientWidth) - int64_t(count - 1) * gap) / count;
  if (w < 0) w = clientWidth / count;
  w = std::min<int64_t>(w, clientWidth);
  const double step = double(clientWidth - w) / double(count - 1);
  p.Width = int32_t(w);
  for (int32_t i = 0; i < count - 1; ++i) p.Lefts.push_back(int32_t(i * step));
  p.Lefts.push_back(int32_t(clientWidth - w));
  return p;
}

TFormHelperButtonsFrame::TFormHelperButtonsFrame(QWidget* owner) : QFrame(owner) {
  setFrameShape(QFrame::NoFrame);
}

void TFormHelperButtonsFrame::SetButtons(const std::string& text, bool enabled) {
  // The old buttons go once control returns to the event loop: the model
  // may give the row a new value while one of them is being pressed.
  for (QPushButton* b : Buttons) {
    b->hide();
    b->deleteLater();
  }
  Buttons.clear();
  QStringList lines = QString::fromStdString(text).split(QStringLiteral("\r\n"));
  QStringList split;
  for (const QString& part : lines)
    for (const QString& piece : part.split(QLatin1Char('\n')))
      for (const QString& line : piece.split(QLatin1Char('\r'))) split.push_back(line);
  // As a string list takes a text: a break at the very end ends the last
  // line and starts none.
  if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) split.removeLast();
  if (text.empty()) split.clear();
  for (const QString& caption : split) {
    auto* button = new QPushButton(caption, this);
    button->setProperty("tag", int(Buttons.size()));
    button->setEnabled(enabled);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, button] { ButtonClick(button); });
    button->show();
    Buttons.push_back(button);
  }
}

void TFormHelperButtonsFrame::ArrangeButtons() {
  const QRect client = contentsRect();
  const TButtonRowPlacement p =
      PlaceButtonRow(int32_t(Buttons.size()), client.width(), ButtonWidth, ButtonGap);
  for (size_t i = 0; i < Buttons.size(); ++i)
    Buttons[i]->setGeometry(client.left() + p.Lefts[i], client.top(), p.Width, client.height());
}

void TFormHelperButtonsFrame::EnableButtons(bool enabled) {
  for (QPushButton* b : Buttons) b->setEnabled(enabled);
}

void TFormHelperButtonsFrame::ButtonClick(QPushButton* button) {
  if (!Window) return;
  Window->NotifyButton(InputId, button->property("tag").toInt());
}

void TFormHelperButtonsFrame::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  ArrangeButtons();
}

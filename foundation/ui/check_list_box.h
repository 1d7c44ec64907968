#pragma once
// A list of check items whose mouse-down handler lets a left click on an
// item's text toggle its check mark as a click on the check box does
// (ToggleCheckListItemAt); `Pressed` runs after every press.

#include <QListWidget>

#include <functional>

class QMouseEvent;

class TCheckListBox : public QListWidget {
 public:
  using QListWidget::QListWidget;
  std::function<void()> Pressed;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

#pragma once
// A plain widget whose painting is done by its form: the appearance
// previews and status lines of the connection, bus, style and channel
// dialogs draw through a callback of the form that owns them.

#include <QWidget>

#include <functional>

class QPaintEvent;

class TFormPaintBox : public QWidget {
 public:
  TFormPaintBox(QWidget* owner, std::function<void()> paint);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void()> paint_;
};

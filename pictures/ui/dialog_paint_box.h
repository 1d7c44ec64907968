#pragma once
// A control that the dialog paints itself (previews and font samples).

#include <QWidget>

#include <functional>

class QPainter;

class TDialogPaintBox : public QWidget {
 public:
  TDialogPaintBox(QWidget* parent, std::function<void(QPainter&)> paint)
      : QWidget(parent), paint_(std::move(paint)) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void(QPainter&)> paint_;
};

#pragma once
// The picture editor's work area: a widget of the draw area's size inside
// the scroll box. It paints only the damaged part of the work area and
// passes the mouse, the wheel and the keys to its editor.

#include <QRect>
#include <QWidget>

#include <cstdint>

class TPicEdit;

class TPicEditDrawArea : public QWidget {
 public:
  TPicEditDrawArea(TPicEdit* editor, QWidget* parent);

  // The part painted last and how many paint events came (for tests).
  QRect LastPaintRect;
  int32_t PaintCount = 0;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  TPicEdit* editor_;
  bool popupAllowed_ = false;  // the press came with the select tool
};

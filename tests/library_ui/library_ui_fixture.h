#pragma once
// Library and panel folders in a temporary tree for the library's windows,
// real mouse events, and the program-wide configuration list put back after
// each test.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "../library/library_fixture.h"
#include "foundation/installed_slot.h"
#include "library/block_panel_configs.h"

inline void LibUiMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button,
                       Qt::MouseButtons held, QPoint at) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

inline void LibUiClick(QWidget* widget, QPoint at = QPoint(5, 5)) {
  LibUiMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
  LibUiMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
}

class LibraryUiFixture : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    // The windows install the real panel link themselves.
    panelLinkInstalled_.emplace(InstallBlockPanelLink, nullptr);
  }
  void TearDown() override {
    BlockPanelConfigs().Clear();
    LibraryFixture::TearDown();
  }
  QString Panel(const QString& relative, const std::string& text = "x") {
    const QString path = panel_ + relative;
    EXPECT_TRUE(WriteFile(path, QByteArray::fromStdString(text)));
    return path;
  }
};

#pragma once
// What the tests of the library's windows share: a fake program that keeps
// block text rectangles, answers message boxes from a script, names blocks
// and registers user names; and a way to act on a modal window once its
// loop runs.

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "helper_fakes.h"
#include "service_api/zpx_model_api.h"

namespace wv3test {

// The text rectangle of a fake block.
struct TFakeTextRect {
  ZPX_BLOCKTEXTRECTDATA Data{};
  std::string Text;
  ZPX_SERVFONTPARAMS Font{};
  int Sets = 0;
};

struct TFormProgram {
  std::map<void*, TFakeTextRect> TextRects;
  std::deque<int32_t> BoxAnswers;  // answered in order; then 6
  std::map<std::string, void*> Blocks;  // full names of the scheme's blocks
  std::map<void*, std::vector<std::string>> BlockVarNames;
  std::vector<std::string> UserNames;  // of the one user-name set
  // What the source check of a block's parameters answers: (name id,
  // part, direct, feeding block).
  struct TSource {
    int32_t NameId, Part;
    bool Direct;
    void* Block;
  };
  std::vector<TSource> Sources;
  int ColorDialogs = 0;
};

TFormProgram& FormProgram();

// The fakes over the helper fakes of `host`.
void InstallFormFakes(TFakeHost& host, TFakeHelperProgram* helpers);

// Shows a window and waits until it can take events.
inline bool ShowExposed(QWidget* window) {
  window->show();
  return QTest::qWaitForWindowExposed(window);
}

// A left click where a button reacts: check boxes and radio buttons only
// on their box and text, so near their left edge.
inline void Click(QWidget* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// A double click on row `row` of a list or grid: the press that selects it,
// then the second press that doubles it.
inline void DoubleClickRow(QAbstractItemView* view, int row) {
  const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}
inline void ClickRow(QAbstractItemView* view, int row) {
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    view->visualRect(view->model()->index(row, 0)).center());
}

// Runs `act` on the first modal window of type T once the modal loop that
// shows it runs (a zero-interval timer that waits for the window).
template <class T>
void WhenModal(std::function<void(T*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* window = dynamic_cast<T*>(QApplication::activeModalWidget());
    if (!window) return;
    timer->stop();
    timer->deleteLater();
    if (!QTest::qWaitForWindowExposed(window)) return;
    act(window);
  });
  timer->start();
}

}  // namespace wv3test

// The setup window of Stovik's integration setup block, opened in the
// program as a double click opens it: the library's dialog reaches the user
// with its captions, its tabs and the stored font, and OK changes the block.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QAbstractButton>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "execution/block_mode_calls.h"
#include "foundation/font_replacement.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "helper_objects/ui/helper_object_form.h"
#include "connections/plain_connection.h"
#include "editor/selection_mover.h"
#include "editor/ui/sys_win_form.h"
#include "scheme/macro_block.h"
#include "service_api/zpx_model_api.h"
#include "scheme_files/scheme_file_writer.h"
#include "interface_texts/message_boxes.h"
#include "shell/ui/main_form.h"
#include "variables/var.h"
#include "shell/ui/program_hosts_ui.h"
#include "tests/shell/shell_test_files.h"

#ifdef ZPX_STOVIK_LIBRARY

namespace {

void StovikClick(QWidget* widget) {
  const QPoint at = widget->rect().center();
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// The block as its text file holds it, but for the header's revision line:
// that names the time of the save (to a quarter of a minute), and two saves
// of an unchanged block a moment apart may fall on either side of a step.
QByteArray StovikBlockText(TBlock* block, const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("setup.txt"));
  EXPECT_TRUE(SaveBlockText(block, path, 0, false));
  QByteArray text = ReadTestFile(path);
  const qsizetype revision = text.indexOf("\r\nversion ");
  if (revision >= 0) {
    const qsizetype end = text.indexOf("\r\n", revision + 2);
    text.remove(revision, (end < 0 ? text.size() : end) - revision);
  }
  return text;
}

// Each test runs the program from a folder of its own that holds the Stovik
// library, with a settings folder of its own; the program's folders come
// back after it.
class StovikSetupWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString programPath = program_.path() + u'/';
    ASSERT_TRUE(QDir().mkpath(programPath + "Dll"));
    ASSERT_TRUE(QFile::link(QStringLiteral(ZPX_STOVIK_LIBRARY), programPath + "Dll/Stovik.so"));
    savedProgram_ = ProgramFolderPath;
    savedSettings_ = SettingsFolderPath;
    ProgramFolderPath.SetUnicode(programPath);
    SettingsFolderPath.SetUnicode(settings_.path() + u'/');
    UpdateProgramFolders();
    InstallProgramHosts();
  }
  void TearDown() override {
    ProgramFolderPath = savedProgram_;
    SettingsFolderPath = savedSettings_;
    UpdateProgramFolders();
  }

 private:
  QTemporaryDir program_, settings_;
  TDualString savedProgram_, savedSettings_;
};

}  // namespace

TEST_F(StovikSetupWindow, TheSetupWindowsOpenInTheStoredFontOkChangesTheBlockAndCancelDoesNot) {
  QTemporaryDir files;
  const bool savedAllowed = WindowFontReplacement.Allowed;
  const QString savedFace = WindowFontReplacement.Face();
  WindowFontReplacement.Set(true, QStringLiteral("Courier New"), -1);
  {
    TMainForm form;
    ASSERT_TRUE(form.FileCommands().OpenSchemeFile(
        QStringLiteral(ZPX_SOURCE_DIR "/examples/stovik_queue.zpx")));
    ASSERT_NE(form.State().SchemeRoot, nullptr);
    TBlock* setup = form.State().SchemeRoot->FindBlockByName("Setup");
    ASSERT_NE(setup, nullptr);
    const QByteArray before = StovikBlockText(setup, files);

    QString caption, font;
    QStringList tabs;
    bool startCheckShown = true;
    QString chosenMethod;
    QTimer::singleShot(0, [&] {
      auto* window = dynamic_cast<THelperObjectForm*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      caption = window->windowTitle();
      font = window->OK_Button->font().family();
      for (int i = 0; i < window->PageControl1->count(); ++i)
        tabs << window->PageControl1->tabText(i);
      startCheckShown = false;
      for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisibleTo(window) && w->property("text").toString().contains(
                                           QStringLiteral("Проверка суммы при запуске")))
          startCheckShown = true;
      // The method: the other of the two integrators, chosen by key.
      QComboBox* method = nullptr;
      for (QComboBox* combo : window->findChildren<QComboBox*>())
        if (combo->findText(QStringLiteral("Эйлера")) >= 0) method = combo;
      if (method) {
        method->setFocus();
        QKeyEvent key(QEvent::KeyPress, method->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up,
                      Qt::NoModifier);
        QApplication::sendEvent(method, &key);
        chosenMethod = method->currentText();
      }
      StovikClick(window->OK_Button);
    });
    EXPECT_TRUE(BlockCallSetup(setup));
    EXPECT_EQ(caption, QStringLiteral("Настройка расчета СМО"));
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Интегрирование"), QStringLiteral("Переходный процесс")}));
    EXPECT_EQ(font, QStringLiteral("Courier New"));
    EXPECT_FALSE(startCheckShown);
    EXPECT_FALSE(chosenMethod.isEmpty());
    // The choice reached the block: its saved text changed.
    EXPECT_NE(StovikBlockText(setup, files), before);

    // The queueing chain's window likewise; Cancel leaves the block as it was.
    TBlock* queue = form.State().SchemeRoot->FindBlockByName("Queue");
    ASSERT_NE(queue, nullptr);
    const QByteArray queueBefore = StovikBlockText(queue, files);
    caption.clear();
    font.clear();
    QTimer::singleShot(0, [&] {
      auto* window = dynamic_cast<THelperObjectForm*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      caption = window->windowTitle();
      font = window->Cancel_Button->font().family();
      StovikClick(window->Cancel_Button);
    });
    EXPECT_FALSE(BlockCallSetup(queue));
    EXPECT_EQ(caption, QStringLiteral("Цепочка СМО M/M/m/N"));
    EXPECT_EQ(font, QStringLiteral("Courier New"));
    EXPECT_EQ(StovikBlockText(queue, files), queueBefore);
  }
  WindowFontReplacement.Set(savedAllowed, savedFace, -1);
}

namespace {

// The visible widgets of a window whose text holds `caption`.
QWidget* StovikWidgetWithText(QWidget* window, const QString& caption) {
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->isVisibleTo(window) && w->property("text").toString().contains(caption)) return w;
  return nullptr;
}

// Closes the modal window a timer's check looked at, should the check stop
// before it pressed a button.
struct TStovikWindowCloser {
  ~TStovikWindowCloser() {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  }
};

// The common parameters opened from the position's window that comes up
// next: `use` gets their window; then both windows are cancelled.
void InCommonParameters(const std::function<void(THelperObjectForm*)>& use) {
  QTimer::singleShot(0, [use] {
    TStovikWindowCloser closer;
    auto* helper = dynamic_cast<THelperObjectForm*>(QApplication::activeModalWidget());
    ASSERT_NE(helper, nullptr);
    auto* common = qobject_cast<QAbstractButton*>(
        StovikWidgetWithText(helper, QStringLiteral("Общие параметры...")));
    ASSERT_NE(common, nullptr);
    QTimer::singleShot(0, [use] {
      TStovikWindowCloser innerCloser;
      auto* inner = dynamic_cast<THelperObjectForm*>(QApplication::activeModalWidget());
      ASSERT_NE(inner, nullptr);
      use(inner);
      StovikClick(inner->Cancel_Button);
    });
    StovikClick(common);
    StovikClick(helper->Cancel_Button);
  });
}

QStringList gStovikMessages;

int RecordStovikMessage(const QString& text, const QString&, int) {
  gStovikMessages << text;
  return 1;
}

// The edit of a dialog input.
QLineEdit* StovikEditOf(QWidget* window, int id) {
  for (QLineEdit* e : window->findChildren<QLineEdit*>())
    if (e->isVisibleTo(window) && e->property("tag").toInt() == id) return e;
  return nullptr;
}

}  // namespace

// A state position's window, an arc's window and a data reader's window of a
// small graph, opened as the scheme editor opens them: their captions and
// inputs reach the user in the stored font; OK stores the position's fixed
// number, the arc's intensity and the reader's outputs, Cancel leaves the
// position as it was.
TEST_F(StovikSetupWindow, TheGraphPositionAndArcWindowsStoreWhatTheUserChose) {
  QTemporaryDir files;
  const bool savedAllowed = WindowFontReplacement.Allowed;
  const QString savedFace = WindowFontReplacement.Face();
  WindowFontReplacement.Set(true, QStringLiteral("Courier New"), -1);
  {
    TMainForm form;
    ASSERT_TRUE(form.FileCommands().OpenSchemeFile(
        QStringLiteral(ZPX_SOURCE_DIR "/tests/shell_ui/fixtures/stovik_graph_nodes.zpx")));
    ASSERT_NE(form.State().SchemeRoot, nullptr);
    TBlock* node = form.State().SchemeRoot->FindBlockByName("S1");
    ASSERT_NE(node, nullptr);
    const QByteArray before = StovikBlockText(node, files);

    // The position: a fixed number typed in, then OK.
    QString caption, font;
    bool autoShown = false, fixedShown = false, commonShown = false;
    QTimer::singleShot(0, [&] {
      TStovikWindowCloser closer;
      QWidget* window = QApplication::activeModalWidget();
      ASSERT_NE(window, nullptr);
      auto* helper = dynamic_cast<THelperObjectForm*>(window);
      ASSERT_NE(helper, nullptr);
      caption = window->windowTitle();
      font = helper->OK_Button->font().family();
      autoShown = StovikWidgetWithText(window, QStringLiteral("Автоматический номер состояния:"));
      commonShown = qobject_cast<QAbstractButton*>(
          StovikWidgetWithText(window, QStringLiteral("Общие параметры...")));
      QWidget* fixed = StovikWidgetWithText(window, QStringLiteral("Фиксированный номер состояния:"));
      fixedShown = fixed;
      if (auto* box = qobject_cast<QAbstractButton*>(fixed)) StovikClick(box);
      // The fixed number's input: the edit of input 2.
      QLineEdit* number = StovikEditOf(window, 2);
      ASSERT_NE(number, nullptr);
      ASSERT_TRUE(number->isEnabled());
      number->selectAll();
      QTest::keyClicks(number, QStringLiteral("7"));
      StovikClick(helper->OK_Button);
    });
    EXPECT_TRUE(BlockCallSetup(node));
    EXPECT_EQ(caption, QStringLiteral("Состояние"));
    EXPECT_EQ(font, QStringLiteral("Courier New"));
    EXPECT_TRUE(autoShown);
    EXPECT_TRUE(fixedShown);
    EXPECT_TRUE(commonShown);
    const QByteArray chosen = StovikBlockText(node, files);
    EXPECT_NE(chosen, before);
    EXPECT_TRUE(chosen.contains("PosNum=7")) << chosen.toStdString();
    EXPECT_TRUE(chosen.contains("AutoNum=0")) << chosen.toStdString();

    // The common parameters open over the position's window; Cancel in both
    // keeps the position as it was.
    QString commonCaption, commonFont;
    QStringList commonTabs;
    InCommonParameters([&](THelperObjectForm* inner) {
    commonCaption = inner->windowTitle();
    commonFont = inner->Cancel_Button->font().family();
    for (int i = 0; i < inner->PageControl1->count(); ++i)
      commonTabs << inner->PageControl1->tabText(i);
    });
    EXPECT_FALSE(BlockCallSetup(node));
    EXPECT_EQ(commonCaption, QStringLiteral("Общие параметры"));
    EXPECT_EQ(commonFont, QStringLiteral("Courier New"));
    EXPECT_EQ(commonTabs, (QStringList{QStringLiteral("Общий вид"), QStringLiteral("Изменение цвета"),
                                       QStringLiteral("Интегрирование"),
                                       QStringLiteral("Переходный процесс"),
                                       QStringLiteral("Переменные")}));
    EXPECT_EQ(StovikBlockText(node, files), chosen);

    // Another position cannot take the fixed number 7: the message names it
    // and the window comes again; Cancel then leaves that position as it was.
    TBlock* first = form.State().SchemeRoot->FindBlockByName("S0");
    ASSERT_NE(first, nullptr);
    const QByteArray firstBefore = StovikBlockText(first, files);
    QTimer::singleShot(0, [&] {
      TStovikWindowCloser closer;
      auto* helper = dynamic_cast<THelperObjectForm*>(QApplication::activeModalWidget());
      ASSERT_NE(helper, nullptr);
      if (auto* box = qobject_cast<QAbstractButton*>(
              StovikWidgetWithText(helper, QStringLiteral("Фиксированный номер состояния:"))))
        StovikClick(box);
      QLineEdit* number = StovikEditOf(helper, 2);
      ASSERT_NE(number, nullptr);
      number->selectAll();
      QTest::keyClicks(number, QStringLiteral("7"));
      QTimer::singleShot(0, [&] {
        TStovikWindowCloser againCloser;
        auto* again = dynamic_cast<THelperObjectForm*>(QApplication::activeModalWidget());
        ASSERT_NE(again, nullptr);
        StovikClick(again->Cancel_Button);
      });
      StovikClick(helper->OK_Button);
    });
    {
      gStovikMessages.clear();
      const TMessageBoxPresenter savedPresenter = GetMessageBoxPresenter();
      const uint8_t savedNoBoxes = NoMessageBoxes;
      const uint8_t savedUnattended = UnattendedRun;
      NoMessageBoxes = 0;
      UnattendedRun = 0;
      SetMessageBoxPresenter(RecordStovikMessage);
      EXPECT_FALSE(BlockCallSetup(first));
      SetMessageBoxPresenter(savedPresenter);
      NoMessageBoxes = savedNoBoxes;
      UnattendedRun = savedUnattended;
    }
    EXPECT_EQ(gStovikMessages,
              QStringList{QStringLiteral("Фиксированная позиция 7 уже есть в графе")});
    EXPECT_EQ(StovikBlockText(first, files), firstBefore);

    // The arc between the positions: its intensity typed in, then OK.
    ASSERT_EQ(form.State().SchemeRoot->ConnectionCount(), 1);
    auto* arc = dynamic_cast<TPlainConnection*>(form.State().SchemeRoot->FirstConn);
    ASSERT_NE(arc, nullptr);
    int32_t changed = -1;
    EXPECT_NE(arc->ModelSetup(false, changed), nullptr) << "the arc's setup is offered";
    caption.clear();
    font.clear();
    bool intensityShown = false;
    QTimer::singleShot(0, [&] {
      TStovikWindowCloser closer;
      auto* helper = dynamic_cast<THelperObjectForm*>(QApplication::activeModalWidget());
      ASSERT_NE(helper, nullptr);
      caption = helper->windowTitle();
      font = helper->OK_Button->font().family();
      intensityShown = StovikWidgetWithText(helper, QStringLiteral("Интенсивность:"));
      QLineEdit* intensity = StovikEditOf(helper, 1);
      ASSERT_NE(intensity, nullptr);
      // A negative intensity is refused with a message and the window
      // comes again.
      intensity->selectAll();
      QTest::keyClicks(intensity, QStringLiteral("-1"));
      QTimer::singleShot(0, [&] {
        TStovikWindowCloser againCloser;
        auto* again = dynamic_cast<THelperObjectForm*>(QApplication::activeModalWidget());
        ASSERT_NE(again, nullptr);
        QLineEdit* edit = StovikEditOf(again, 1);
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("2.5"));
        StovikClick(again->OK_Button);
      });
      StovikClick(helper->OK_Button);
    });
    gStovikMessages.clear();
    const TMessageBoxPresenter savedPresenter = GetMessageBoxPresenter();
    const uint8_t savedNoBoxes = NoMessageBoxes;
    const uint8_t savedUnattended = UnattendedRun;
    NoMessageBoxes = 0;
    UnattendedRun = 0;
    SetMessageBoxPresenter(RecordStovikMessage);
    EXPECT_NE(arc->ModelSetup(true, changed), nullptr);
    SetMessageBoxPresenter(savedPresenter);
    NoMessageBoxes = savedNoBoxes;
    UnattendedRun = savedUnattended;
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(gStovikMessages,
              QStringList{QStringLiteral("Значение интенсивности не может быть отрицательным")});
    EXPECT_EQ(caption, QStringLiteral("Ребро"));
    EXPECT_EQ(font, QStringLiteral("Courier New"));
    EXPECT_TRUE(intensityShown);
    int32_t intValue = 0;
    double value = 0;
    const char* text = nullptr;
    int32_t flags = 0;
    EXPECT_EQ(zpxGetConnExtParamByIdExA(arc, zpxRegisterConnExtParamNameA("Value"), &intValue,
                                        &value, &text, &flags),
              'D');
    EXPECT_DOUBLE_EQ(value, 2.5);

    // The data reader: the block gained its outputs, none of them ticked
    // yet, at its variable check; ticking the calculation state in its
    // window makes that variable an output and leaves the others as they were.
    TBlock* reader = form.State().SchemeRoot->FindBlockByName("R");
    ASSERT_NE(reader, nullptr);
    TVar* calc = reader->FindVarByName("Calc");
    ASSERT_NE(calc, nullptr) << "the reader's variables are there";
    EXPECT_FALSE(calc->IsOutput());
    caption.clear();
    font.clear();
    QString shownName;
    bool tickedBefore = true;
    QTimer::singleShot(0, [&] {
      TStovikWindowCloser closer;
      auto* helper = dynamic_cast<THelperObjectForm*>(QApplication::activeModalWidget());
      ASSERT_NE(helper, nullptr);
      caption = helper->windowTitle();
      font = helper->OK_Button->font().family();
      auto* box = qobject_cast<QAbstractButton*>(
          StovikWidgetWithText(helper, QStringLiteral("Массив состояния расчета:")));
      ASSERT_NE(box, nullptr);
      tickedBefore = box->isChecked();
      // The row's display shows the variable's name.
      for (QLabel* label : helper->findChildren<QLabel*>())
        if (label->property("tag") == box->property("tag")) shownName = label->text().trimmed();
      StovikClick(box);
      EXPECT_TRUE(box->isChecked());
      StovikClick(helper->OK_Button);
    });
    EXPECT_TRUE(BlockCallSetup(reader));
    EXPECT_EQ(caption, QStringLiteral("Выходные переменные расчета"));
    EXPECT_EQ(font, QStringLiteral("Courier New"));
    EXPECT_FALSE(tickedBefore);
    EXPECT_EQ(shownName, QStringLiteral("Calc"));
    calc = reader->FindVarByName("Calc");
    ASSERT_NE(calc, nullptr);
    EXPECT_TRUE(calc->IsOutput());
    TVar* p = reader->FindVarByName("p");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->IsOutput()) << "the outputs left unticked stay as they were";
  }
  WindowFontReplacement.Set(savedAllowed, savedFace, -1);
}

namespace {

// The input of the given kind whose tag is the dialog id.
template <typename T>
T* StovikInputOf(QWidget* window, int id) {
  for (T* w : window->findChildren<T*>())
    if (w->property("tag").toInt() == id) return w;
  return nullptr;
}

// A click on a box's indicator, which a wide box's middle may miss.
void StovikTick(QAbstractButton* box) {
  const QPoint at(8, box->height() / 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, box->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(box, &release);
}

// Shows the page of the window's tabs that holds the widget, as a click on
// its tab would.
void StovikShowPageOf(THelperObjectForm* window, QWidget* widget) {
  for (int i = 0; i < window->PageControl1->count(); ++i)
    if (window->PageControl1->widget(i)->isAncestorOf(widget)) window->PageControl1->setCurrentIndex(i);
}

}  // namespace

// The common parameters of a state graph, opened from a position's window:
// the preview in the side panel shows a node of the settings as they stand
// in the window (a circle, then the square chosen in the shape list), and
// the inputs that depend on a tick are enabled only with it.
TEST_F(StovikSetupWindow, TheCommonParametersPreviewAndEnableFollowTheInputs) {
  {
    TMainForm form;
    ASSERT_TRUE(form.FileCommands().OpenSchemeFile(
        QStringLiteral(ZPX_SOURCE_DIR "/tests/shell_ui/fixtures/stovik_graph_nodes.zpx")));
    ASSERT_NE(form.State().SchemeRoot, nullptr);
    TBlock* node = form.State().SchemeRoot->FindBlockByName("S1");
    ASSERT_NE(node, nullptr);

    bool reached = false;
    int shownShape = -1;
    QRgb background = 0, circleEdge = 0, squareEdge = 0;
    bool fontEnabledBefore = false, fontEnabledAfter = true, fontColourEnabledAfter = true;
    bool blendEnabledBefore = true, blendEnabledAfter = false;
    InCommonParameters([&](THelperObjectForm* inner) {
    QWidget* paintBox = StovikInputOf<QWidget>(inner, 30000);
    auto* shape = StovikInputOf<QComboBox>(inner, 30001);
    ASSERT_NE(paintBox, nullptr);
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(paintBox->isVisibleTo(inner));
    shownShape = shape->currentIndex();
    // Where the node stands: a square of the box's width less two
    // tenths, centred; the outline's left edge a quarter down.
    const int w = paintBox->width(), h = paintBox->height();
    ASSERT_GT(h, w);
    const int margin = static_cast<int>(0.1 * w), side = w - 2 * margin;
    const QPoint edge((w - side) / 2, (h - side) / 2 + side / 4);
    const QImage circle = paintBox->grab().toImage();
    background = circle.pixel(1, 1);
    circleEdge = circle.pixel(edge);
    // The square, chosen by key in the shape list.
    StovikShowPageOf(inner, shape);
    shape->setFocus();
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(shape, &up);
    squareEdge = paintBox->grab().toImage().pixel(edge);

    // Both texts off: the font inputs are disabled.
    auto* fontHeight = StovikInputOf<QLineEdit>(inner, 30007);
    auto* fontColour = StovikInputOf<QPushButton>(inner, 30008);
    auto* nameBox = StovikInputOf<QCheckBox>(inner, 30005);
    auto* valueBox = StovikInputOf<QCheckBox>(inner, 30006);
    ASSERT_NE(fontHeight, nullptr);
    ASSERT_NE(fontColour, nullptr);
    ASSERT_NE(nameBox, nullptr);
    ASSERT_NE(valueBox, nullptr);
    fontEnabledBefore = fontHeight->isEnabled();
    StovikTick(nameBox);
    StovikTick(valueBox);
    fontEnabledAfter = fontHeight->isEnabled();
    fontColourEnabledAfter = fontColour->isEnabled();

    // The smooth blend ticked on its own tab: its values are enabled.
    auto* blend = StovikInputOf<QCheckBox>(inner, 30009);
    auto* low = StovikInputOf<QLineEdit>(inner, 30010);
    ASSERT_NE(blend, nullptr);
    ASSERT_NE(low, nullptr);
    StovikShowPageOf(inner, blend);
    blendEnabledBefore = low->isEnabled();
    StovikTick(blend);
    blendEnabledAfter = low->isEnabled();
    reached = true;
    });
    EXPECT_FALSE(BlockCallSetup(node));
    ASSERT_TRUE(reached);
    EXPECT_EQ(shownShape, 1) << "the circle: the shape's item index is the shape less one";
    EXPECT_EQ(circleEdge, background) << "the circle leaves the square's edge empty";
    EXPECT_LT(qGray(squareEdge), 64) << "the square's outline is drawn in the line colour";
    EXPECT_TRUE(fontEnabledBefore);
    EXPECT_FALSE(fontEnabledAfter);
    EXPECT_FALSE(fontColourEnabledAfter);
    EXPECT_FALSE(blendEnabledBefore);
    EXPECT_TRUE(blendEnabledAfter);
  }
}

// An arc of a state graph follows its positions: when one position is
// moved with the mouse, both ends of the arc move onto the outlines of the
// two positions (ellipses in the positions' rectangles, the default shape)
// where the line between their centres leaves them.
TEST_F(StovikSetupWindow, AMovedPositionsArcEndsOnBothOutlines) {
  {
    TMainForm form;
    ASSERT_TRUE(form.FileCommands().OpenSchemeFile(
        QStringLiteral(ZPX_SOURCE_DIR "/tests/shell_ui/fixtures/stovik_graph_nodes.zpx")));
    ASSERT_NE(form.State().SchemeRoot, nullptr);
    QApplication::processEvents();
    TBlock* s1 = form.State().SchemeRoot->FindBlockByName("S1");
    ASSERT_NE(s1, nullptr);
    auto* arc = dynamic_cast<TPlainConnection*>(form.State().SchemeRoot->FirstConn);
    ASSERT_NE(arc, nullptr);
    ASSERT_EQ(arc->PointCount(), 2);
    for (TBlock* b = form.State().SchemeRoot->FirstChild; b; b = b->Next)
      b->SetSelected(b == s1 ? 1 : 0);
    // S0 spans (40, 40)-(100, 80), S1 comes to (200, 140)-(260, 180): the
    // centres (70, 60) and (230, 160); the line between them leaves the
    // ellipses of semi-axes 30 and 20 at (70, 60) ± (21.89, 13.68).
    TSelectionMover().MoveWithPoints(form.State().SchemeRoot, 0, 100, -1, nullptr, false,
                                     TSelectionMover::kReasonMouse);
    EXPECT_EQ(arc->Points[0]->GetPosition(false), (TPoint{92, 74}));
    EXPECT_EQ(arc->Points[1]->GetPosition(false), (TPoint{208, 146}));
  }
}

// A position whose look is left to its model is drawn by the library in the
// scheme window: a white circle in the block's rectangle, cut across the
// middle by the separator between the position's name and its value.
TEST_F(StovikSetupWindow, ThePositionsAreDrawnAsNodesInTheSchemeWindow) {
  {
    TMainForm form;
    ASSERT_TRUE(form.FileCommands().OpenSchemeFile(
        QStringLiteral(ZPX_SOURCE_DIR "/tests/shell_ui/fixtures/stovik_graph_nodes.zpx")));
    ASSERT_NE(form.State().SchemeRoot, nullptr);
    QApplication::processEvents();
    form.State().SchemeRoot->ShowWindow();
    TSysWinForm* window = form.State().SchemeRoot->Window;
    ASSERT_NE(window, nullptr);
    window->Refresh(true);
    TBlock* s0 = form.State().SchemeRoot->FindBlockByName("S0");
    ASSERT_NE(s0, nullptr);
    s0->ModelFlags |= bmDraw;
    window->Refresh(true);
    const TERect r = s0->GetDrawRect(-window->View().ScrollX, -window->View().ScrollY,
                                     form.State().SchemeRoot->Zoom, false, false, false);
    const QImage screen = window->View().Screen;
    ASSERT_TRUE(screen.rect().contains(QPoint(r.Left + r.Width - 1, r.Top + r.Height - 1)));
    // The corner lies outside the circle: the window shows through (no red
    // square of a position without chain data, no picture).
    EXPECT_EQ(screen.pixel(r.Left + 2, r.Top + 2), screen.pixel(r.Left - 5, r.Top - 5));
    // The outline at the top and the separator across the middle, which
    // runs the whole width, in the line colour (black).
    EXPECT_LT(qGray(screen.pixel(r.Left + r.Width / 2, r.Top)), 64);
    EXPECT_LT(qGray(screen.pixel(r.Left + 2, r.Top + r.Height / 2)), 64);
  }
}

#endif

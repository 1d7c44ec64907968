// A block found by "Поиск..." and shown with "Показать" opens its
// subsystem's window scrolled to the block and drawn: the scheme window is
// grabbed offscreen and its pixels looked at.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/shell_services.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme_services/ui/search_form.h"
#include "shell/ui/main_form.h"
#include "shell/ui/program_hosts_ui.h"

namespace {

// The fill of the example's block pictures.
const QColor kPictureFill(255, 255, 240);

// The example of a subsystem without its models (their library is not
// there for this test: the pictures are what is looked at), its block
// "Gain10" moved far enough into a larger workspace that the window opens
// scrolled to it, less than a window's width.
QString NestedExample(const QTemporaryDir& dir) {
  QFile example(QStringLiteral(ZPX_SOURCE_DIR "/examples/nested_subsystem.txt"));
  if (!example.open(QIODevice::ReadOnly)) return {};
  QByteArray text;
  while (!example.atEnd()) {
    QByteArray line = example.readLine();
    if (line.trimmed().startsWith("dll ")) continue;
    text += line.replace("field size 1000 700", "field size 2000 2000")
                .replace("pos 200 100", "pos 600 500");
  }
  const QString path = dir.filePath(QStringLiteral("nested.txt"));
  QFile copy(path);
  if (!copy.open(QIODevice::WriteOnly) || copy.write(text) != text.size()) return {};
  return path;
}

// The colour the window shows at a scheme point (scheme units), as the
// screen would get it now.
QColor ShownAt(TSysWinForm& window, int32_t x, int32_t y) {
  const QImage shot = window.Widgets().ScrollBox1->viewport()->grab().toImage();
  const double zoom = window.State().System->Zoom;
  const QPoint at(int(x * zoom) - window.ScrollPosX(), int(y * zoom) - window.ScrollPosY());
  if (!shot.rect().contains(at)) return QColor();
  return shot.pixelColor(at);
}

// Inside Gain10's picture, under its inputs' labels, and bare field beside it.
void ExpectTheBlockDrawn(TSysWinForm& window) {
  EXPECT_NE(window.ScrollPosX(), 0) << "the window scrolled to the block";
  EXPECT_EQ(ShownAt(window, 602, 561), kPictureFill);
  EXPECT_EQ(ShownAt(window, 645, 541), kPictureFill);
  const QColor field = ShownAt(window, 705, 705);
  EXPECT_TRUE(field.isValid());
  EXPECT_NE(field, window.View().ScrollBoxColor);
}

class SearchShownWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    NoMessageBoxes = 1;
    InstallProgramHosts();
    form_ = std::make_unique<TMainForm>();
    form_->show();
    InstallSchemeWindowHosts();
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(form_->FileCommands().OpenSchemeFile(NestedExample(dir_)));
    QApplication::processEvents();
    ASSERT_NE(form_->State().SchemeRoot, nullptr);
    TBlock* found = form_->State().SchemeRoot->FindByPath(":Amplifier:Gain10", false);
    ASSERT_NE(found, nullptr);
    amplifier_ = found->Parent;
    ASSERT_EQ(amplifier_->Window, nullptr);
  }
  void TearDown() override {
    form_.reset();
    InstallSubsystemWindowHooks(nullptr);
    NoMessageBoxes = savedNoBoxes_;
    // The opened file stays the program's scheme file after its window goes.
    SchemeFilePath = savedPath_;
  }

  uint8_t savedNoBoxes_ = NoMessageBoxes;
  TSchemeFilePath savedPath_ = SchemeFilePath;
  QTemporaryDir dir_;
  std::unique_ptr<TMainForm> form_;
  TMacroBlock* amplifier_ = nullptr;
};

TEST_F(SearchShownWindow, TheWindowOpenedOnTheFoundBlockIsDrawn) {
  int shown = 0;
  std::function<void()> step = [&] {
    auto* dialog = dynamic_cast<TSearchForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    ++shown;
    if (shown == 1) {
      dialog->ComboBox1->setEditText(QStringLiteral("Gain"));
      dialog->SearchButton->click();
      const QList<QListWidgetItem*> rows =
          dialog->ResultsListBox->findItems(QStringLiteral(":Amplifier:Gain10"), Qt::MatchExactly);
      ASSERT_EQ(rows.size(), 1);
      dialog->ResultsListBox->setCurrentItem(rows.first());
      QTimer::singleShot(0, step);
      dialog->ShowButton->click();
    } else {
      ASSERT_NE(amplifier_->Window, nullptr);
      dialog->ExitButton->click();
    }
  };
  QTimer::singleShot(0, step);
  form_->M_SearchClick();
  ASSERT_EQ(shown, 2);
  ASSERT_NE(amplifier_->Window, nullptr);
  QApplication::processEvents();
  ExpectTheBlockDrawn(*amplifier_->Window);
}

// What "Показать" does, looked at before the new window has settled its
// layout: the first picture it shows is already the scrolled scheme.
TEST_F(SearchShownWindow, TheFirstPictureOfTheWindowShowsTheBlock) {
  form_->ShowBlockByFullName(":Amplifier:Gain10");
  ASSERT_NE(amplifier_->Window, nullptr);
  ExpectTheBlockDrawn(*amplifier_->Window);
  QApplication::processEvents();
  ExpectTheBlockDrawn(*amplifier_->Window);
}

}  // namespace

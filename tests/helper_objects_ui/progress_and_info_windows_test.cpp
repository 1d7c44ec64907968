// The windows of progress bars and info boxes, offscreen: the progress
// windows' columns on the screen and their controls, and an info box's
// icon, label and the place it comes back to.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include "helper_objects/helper_objects_set.h"
#include "helper_objects/info_box_helper.h"
#include "helper_objects/progress_bar_helper.h"
#include "helper_objects/progress_window_columns.h"
#include "helper_objects/ui/helper_progress_bar_form.h"
#include "helper_objects/ui/info_box_form.h"
#include "service_api/zpx_model_api.h"

namespace {

class ProgressAndInfoWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallProgressBarWindows();
    InstallInfoBoxWindows();
  }
  void TearDown() override {
    HelperObjects().DeleteAll();
    SetProgressBarWindowFunctions({});
    SetInfoBoxWindowFactory(nullptr);
  }
  static TInfoBoxForm* OpenInfoBoxForm() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* form = dynamic_cast<TInfoBoxForm*>(w)) return form;
    return nullptr;
  }
};

TEST_F(ProgressAndInfoWindowsTest, ProgressWindowsStandInCentredColumns) {
  void* bars[3];
  for (int i = 0; i < 3; ++i) {
    bars[i] = zpxPBARCreateA(40, i == 1 ? "Второй" : "Бар");
    ASSERT_EQ(zpxCommandObject(bars[i], 1), 1);
  }
  zpxSetObjectInt(bars[1], 1, 0, 30);
  const auto& windows = THelperProgressBarFormSet::Windows();
  ASSERT_EQ(windows.size(), 3u);
  THelperProgressBarForm* second = windows[1];
  EXPECT_EQ(second->objectName(), "HelperProgressBarForm");
  EXPECT_EQ(second->size(), QSize(289, 65));
  EXPECT_EQ(second->Label1->text(), QString::fromUtf8("Второй"));
  EXPECT_EQ(second->ProgressBar1->maximum(), 40);
  EXPECT_EQ(second->ProgressBar1->value(), 30);
  EXPECT_TRUE(second->isVisible());
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  std::vector<QPoint> places = ProgressWindowPlaces(3, 289, 65, screen);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(windows[i]->pos(), places[i]) << i;

  // The first one closes: the others close ranks.
  EXPECT_EQ(zpxCommandObject(bars[0], 2), 1);
  ASSERT_EQ(windows.size(), 2u);
  places = ProgressWindowPlaces(2, 289, 65, screen);
  EXPECT_EQ(windows[0]->pos(), places[0]);
  EXPECT_EQ(windows[1]->pos(), places[1]);
  // Deleting an object takes its window along.
  zpxDeleteObject(bars[2]);
  EXPECT_EQ(windows.size(), 1u);
}

TEST_F(ProgressAndInfoWindowsTest, InfoBoxIconLabelAndTheUsersPlace) {
  void* box = zpxINFOCreate();
  zpxSetObjectStrA(box, 0, 0, "Готово");
  zpxSetObjectStrA(box, 1, 0, "Сообщение");
  zpxINFOSetSize(box, 260, 120);
  zpxINFOSetRelPosPrimary(box, -1, -1);
  zpxSetObjectInt(box, 9, 0, 1);
  TInfoBoxForm* form = OpenInfoBoxForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->objectName(), "InfoBoxForm");
  EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Сообщение"));
  EXPECT_EQ(form->Label1->text(), QString::fromUtf8("Готово"));
  EXPECT_EQ(form->size(), QSize(260, 120));
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(form->pos(), area.topLeft());
  EXPECT_EQ(form->Label1->geometry(), QRect(0, 0, 260, 120));  // no icon

  // The warning icon takes the information icon's place; the text moves
  // beside it.
  zpxSetObjectInt(box, 2, 0, ibiWarning);
  EXPECT_TRUE(form->WarningImage->isVisible());
  EXPECT_FALSE(form->InfoImage->isVisible());
  EXPECT_EQ(form->WarningImage->pos(), form->InfoImage->pos());
  const QRect icon = form->WarningImage->geometry();
  EXPECT_EQ(form->Label1->geometry(),
            QRect(2 * icon.x() + icon.width(), icon.y(),
                  260 - icon.x() - (2 * icon.x() + icon.width()), 120 - 2 * icon.y()));

  // The user moves it; closed and shown again it is where the user left it.
  const QPoint moved = form->pos() + QPoint(70, 40);
  form->move(moved);
  EXPECT_EQ(zpxCommandObject(box, 10), 1);
  EXPECT_EQ(OpenInfoBoxForm(), nullptr);
  EXPECT_EQ(zpxGetObjectInt(box, 9, 0), 0);
  EXPECT_EQ(zpxCommandObject(box, 9), 1);
  form = OpenInfoBoxForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->pos(), moved);
  EXPECT_TRUE(HelperObjectAs<TInfoBoxHelper>(box, hocInfoBox)->Absolute());

  // Larger than the work area in absolute mode: the right and bottom edges
  // end on the work area's.
  zpxINFOSetSize(box, area.width() + 100, area.height() + 50);
  zpxINFOSetPos(box, 1, area.left(), area.top(), 0, 0);
  EXPECT_EQ(form->pos(), QPoint(area.right() + 1 - form->width(),
                                area.bottom() + 1 - form->height()));
}

}  // namespace

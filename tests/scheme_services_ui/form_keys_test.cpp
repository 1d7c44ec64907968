// The keys the scheme-service dialogs share: F1 (no Shift, Ctrl or Alt,
// while help is available) presses the dialog's help button, and Alt with
// an arrow moves the dialog 10 pixels, whichever control has the focus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

#include "foundation/shell_services.h"
#include "scheme/macro_block.h"
#include "scheme_services/batch_run.h"
#include "scheme_services/ui/batch_process_action_form.h"
#include "scheme_services/ui/batch_process_form.h"
#include "scheme_services/ui/object_classes_form.h"
#include "scheme_services/ui/search_form.h"
#include "scheme_services/ui/select_form.h"

namespace {

struct TKeyedDialog {
  const char* Name;
  std::function<std::unique_ptr<QDialog>(TMacroBlock* root)> Make;
  std::function<QPushButton*(QDialog*)> Help;
};

TEST(SchemeServiceDialogKeys, F1PressesHelpAndAltArrowsMoveFromAnyControl) {
  const uint8_t helpBefore = HelpTopicAvailable;
  HelpTopicAvailable = 1;
  auto root = std::make_unique<TMacroBlock>(nullptr, "Root", true);
  TBatchRunHost host;
  const TKeyedDialog dialogs[] = {
      {"search", [](TMacroBlock* r) { return std::make_unique<TSearchForm>(nullptr, r); },
       [](QDialog* d) { return static_cast<TSearchForm*>(d)->HelpButton; }},
      {"select", [](TMacroBlock*) { return std::make_unique<TSelectForm>(nullptr); },
       [](QDialog* d) { return static_cast<TSelectForm*>(d)->HelpButton; }},
      {"classes",
       [](TMacroBlock* r) { return std::make_unique<TObjectClassesForm>(nullptr, r, nullptr); },
       [](QDialog* d) { return static_cast<TObjectClassesForm*>(d)->HelpButton; }},
      {"batch",
       [&host](TMacroBlock* r) {
         return std::make_unique<TBatchProcessForm>(nullptr, r, QStringLiteral("/nonexistent/s.txt"),
                                                    &host);
       },
       [](QDialog* d) { return static_cast<TBatchProcessForm*>(d)->Button1; }},
      {"batch action", [](TMacroBlock*) { return std::make_unique<TBatchProcessActionForm>(nullptr); },
       [](QDialog* d) { return static_cast<TBatchProcessActionForm*>(d)->Button3; }},
  };
  for (const TKeyedDialog& d : dialogs) {
    SCOPED_TRACE(d.Name);
    std::unique_ptr<QDialog> dialog = d.Make(root.get());
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QPushButton* help = d.Help(dialog.get());
    help->setVisible(true);
    // The button's own action would open the help file; only its press counts here.
    QObject::disconnect(help, &QPushButton::clicked, nullptr, nullptr);
    QSignalSpy pressed(help, &QPushButton::clicked);
    // A control of the dialog itself the user can reach (not one of a file
    // dialog it holds).
    QWidget* control = nullptr;
    for (QWidget* w : dialog->findChildren<QWidget*>())
      if (!control && w->isVisible() && w != help &&
          (qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w)))
        control = w;
    ASSERT_NE(control, nullptr);

    QTest::keyClick(control, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(pressed.count(), 0);
    QTest::keyClick(control, Qt::Key_F1);
    EXPECT_EQ(pressed.count(), 1);
    HelpTopicAvailable = 0;
    QTest::keyClick(control, Qt::Key_F1);
    EXPECT_EQ(pressed.count(), 1);
    HelpTopicAvailable = 1;

    const QPoint at = dialog->pos();
    QTest::keyClick(control, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(dialog->pos(), at + QPoint(10, 0));
    QTest::keyClick(control, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(dialog->pos(), at + QPoint(10, -10));
    dialog->reject();
  }
  HelpTopicAvailable = helpBefore;
}

}  // namespace

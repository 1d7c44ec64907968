// The fatal model-error dialog: its texts, the lines it hides and the choice
// it remembers.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "execution/ui/dll_exception_msg_form.h"

namespace {

// Builds dialogs from a mostly fixed report, in which just the error name and debug text vary, and
// checks their labels, geometry and result codes without showing them. The remembered choice lives
// outside the forms and passes from one to the next, so tests that depend on it set it before
// constructing a form. Abort closes with 3, continue with 5.
TModelExceptionTexts ExceptionFormTexts(const std::string& errorName, const std::string& debug) {
  TModelExceptionTexts texts;
  texts.BlockName = ":S:B";
  texts.ModeText = "ZPX_BFM_MODEL (2)";
  texts.Library = "$DLL$\\m.dll";
  texts.Function = "f";
  texts.ErrorName = errorName;
  texts.DebugText = debug;
  return texts;
}

// Delivers the event synchronously, so the form's result can be read on the next line. No release
// follows, so tests select a radio button themselves before double-clicking it.
void DoubleClick(QWidget* widget) {
  QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

TEST(DllExceptionMsgFormTest, ShowsTheReportAndHidesTheLinesItHasNothingFor) {
  SetDllExceptionAbortChosen(true);
  TDllExceptionMsgForm full(nullptr, ExceptionFormTexts("SIGSEGV", "step 3"));
  EXPECT_EQ(full.windowTitle(), "Ошибка");
  EXPECT_EQ(full.L_Text->text(),
            "Функция блока :S:B в режиме ZPX_BFM_MODEL (2) вызвала неустранимую ошибку.");
  EXPECT_EQ(full.Panel2->text(), " $DLL$\\m.dll");
  EXPECT_EQ(full.Panel3->text(), " f");
  EXPECT_EQ(full.Panel4->text(), " SIGSEGV");
  EXPECT_EQ(full.Edit1->text(), "step 3");
  // isHidden() reads the widget's own hidden flag; isVisible() would be false for every child
  // here, as the form is never shown.
  EXPECT_FALSE(full.L_ErrorName->isHidden());
  EXPECT_FALSE(full.L_DebugText->isHidden());
  EXPECT_TRUE(full.RB_Abort->isChecked());

  TDllExceptionMsgForm bare(nullptr, ExceptionFormTexts("", ""));
  EXPECT_TRUE(bare.L_ErrorName->isHidden());
  EXPECT_TRUE(bare.Panel4->isHidden());
  EXPECT_TRUE(bare.L_DebugText->isHidden());
  // Hidden lines must give up their space, yet Panel1 has to stay below Panel3.
  EXPECT_LT(bare.height(), full.height());
  EXPECT_GT(bare.Panel1->y(), bare.Panel3->y());
  // Both halves are integer divisions: a button 75 wide at x 163 gives 163 + 37 = 200, which
  // matches a form 401 wide.
  EXPECT_EQ(bare.Button1->x() + bare.Button1->width() / 2, bare.width() / 2);
}

TEST(DllExceptionMsgFormTest, TheButtonRemembersTheChoiceButADoubleClickDoesNot) {
  SetDllExceptionAbortChosen(true);
  {
    TDllExceptionMsgForm form(nullptr, ExceptionFormTexts("", ""));
    form.L_StabilityWarningClick();
    EXPECT_TRUE(form.RB_Continue->isChecked());
    form.Button1Click();
    EXPECT_EQ(form.result(), 5);
  }
  {
    TDllExceptionMsgForm form(nullptr, ExceptionFormTexts("", ""));
    EXPECT_TRUE(form.RB_Continue->isChecked()) << "the remembered choice";
    // Changes this form alone; the stored choice is still continue, as the next form shows.
    form.RB_Abort->setChecked(true);
    DoubleClick(form.RB_Abort);
    EXPECT_EQ(form.result(), 3);
  }
  {
    TDllExceptionMsgForm form(nullptr, ExceptionFormTexts("", ""));
    EXPECT_TRUE(form.RB_Continue->isChecked()) << "a double click is not remembered";
    form.RB_Abort->setChecked(true);
    form.Button1Click();
    EXPECT_EQ(form.result(), 3);
  }
  TDllExceptionMsgForm after(nullptr, ExceptionFormTexts("", ""));
  EXPECT_TRUE(after.RB_Abort->isChecked());
  // On the label one double click both selects continue and closes the form.
  DoubleClick(after.L_StabilityWarning);
  EXPECT_TRUE(after.RB_Continue->isChecked());
  EXPECT_EQ(after.result(), 5);
}

TEST(DllExceptionMsgFormTest, TheFormWidensSoThatNoChoiceIsCutOff) {
  // A large font, as a stored form font or a desktop setting may give.
  const QFont before = QApplication::font();
  QFont large = before;
  large.setPointSize(18);
  QApplication::setFont(large);
  TDllExceptionMsgForm form(nullptr, ExceptionFormTexts("", ""));
  // The application font is process-wide, so it is put back once the form is built, or later tests
  // would inherit it.
  QApplication::setFont(before);
  for (QWidget* choice : {static_cast<QWidget*>(form.RB_Abort),
                          static_cast<QWidget*>(form.RB_Continue),
                          static_cast<QWidget*>(form.L_StabilityWarning)}) {
    SCOPED_TRACE(choice->objectName().toStdString());
    EXPECT_GE(choice->width(), choice->sizeHint().width());
    // The choice's x is relative to Panel1, hence the panel's own x is added to compare with the
    // form's width.
    EXPECT_LE(form.Panel1->x() + choice->x() + choice->width(), form.width());
  }
  EXPECT_LE(form.Panel1->x() + form.Panel1->width(), form.width());
  EXPECT_EQ(form.Button1->x() + form.Button1->width() / 2, form.width() / 2);
}

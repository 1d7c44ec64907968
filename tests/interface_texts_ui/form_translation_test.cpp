/*
 * Builds a dialog with many kinds of control and checks which texts and hints its translation
 * changes. The dialog's constructor creates and names the controls, then translates them, so a
 * test must choose the language and write the language file before it makes the form. Entries are
 * found by group, then by key and a kind number. The embedded frame translates itself from its own
 * group, while the button row is translated by the form around it.
 */
#include "interface_texts/ui/form_translation.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_frame.h"
#include "platform/ui/form_conventions.h"
#include "tests/interface_texts/language_fixture.h"

// An embedded frame: it translates its own controls from its own group.
class TTestFrame : public TFormFrame {
 public:
  explicit TTestFrame(QWidget* parent) : TFormFrame(parent) {
    Label1 = Named(new QLabel(QStringLiteral("Метка рамки"), this), "Label1");
    // Runs inside the constructor, so the frame has its texts before the outer form translates
    // itself. The outer group also has a "Label1", and that entry must not replace this one.
    TInterfaceGroupHolder holder;
    TranslateFormFromFile(holder, this, QStringLiteral("Language"), nullptr, nullptr, nullptr,
                          nullptr, CurrentInterfaceLanguage.GetUnicode());
  }
  QLabel* Label1;
};

// A standard button row: translated from the group of the form around it.
class TTestButtonRow : public TFormFrame, public TButtonRowTexts {
 public:
  explicit TTestButtonRow(QWidget* parent) : TFormFrame(parent) {
    AddButton = Named(new QPushButton(QStringLiteral("Добавить"), this), "AddButton");
    DelButton = Named(new QPushButton(QStringLiteral("Удалить"), this), "DelButton");
    UpButton = Named(new QToolButton(this), "UpButton");
    DownButton = Named(new QToolButton(this), "DownButton");
  }
  std::vector<std::pair<const char*, QAbstractButton*>> TranslatedButtons() const override {
    // The keys are endings added to the object name of the row: Buttons1 and "_Add" give the entry
    // "Buttons1_Add". Unlike TTestFrame, the row makes no translation call of its own.
    return {{"_Add", AddButton}, {"_Del", DelButton}, {"_Up", UpButton}, {"_Down", DownButton}};
  }
  QPushButton* AddButton;
  QPushButton* DelButton;
  QToolButton* UpButton;
  QToolButton* DownButton;
};

// A form as every form of the program is written.
class TTranslateTestForm : public QDialog {
 public:
  TTranslateTestForm() {
    setWindowTitle(QStringLiteral("Форма"));
    Label1 = Named(new QLabel(QStringLiteral("Метка"), this), "Label1");
    Button1 = Named(new QPushButton(QStringLiteral("Кнопка"), this), "Button1");
    auto* menuBar = new QMenuBar(this);
    QMenu* menu = Named(menuBar->addMenu(QStringLiteral("Файл")), "File1");
    File1 = menu;
    MenuItem1 = Named(menu->addAction(QStringLiteral("Открыть")), "MenuItem1");
    // A separator and an action whose text is "-" both stay as they are, even when the language
    // file has captions for them.
    N1 = Named(menu->addSeparator(), "N1");
    N2 = Named(menu->addAction(QStringLiteral("-")), "N2");
    Panel1 = Named(new QFrame(this), "Panel1");
    GroupBox1 = Named(new QGroupBox(QStringLiteral("Группа"), this), "GroupBox1");
    GroupBox2 = Named(new QGroupBox(QStringLiteral("Группа 2"), this), "GroupBox2");
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    ComboBox1->addItems({QStringLiteral("Один"), QStringLiteral("Два"), QStringLiteral("Три")});
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Флажок"), GroupBox1), "CheckBox1");
    RadioButton1 = Named(new QRadioButton(QStringLiteral("Выбор"), GroupBox1), "RadioButton1");
    Edit1 = Named(new QLineEdit(this), "Edit1");
    SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("Быстрая"));
    auto* toolBar = new QToolBar(this);
    // The same class as SpeedButton1, but with a tool bar as parent. Here only the hint is
    // translated and the caption is kept.
    ToolButton1 = Named(new QToolButton(toolBar), "ToolButton1");
    ToolButton1->setText(QStringLiteral("Инструмент"));
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    TabSheet1 = Named(new QWidget, "TabSheet1");
    PageControl1->addTab(TabSheet1, QStringLiteral("Вкладка"));
    OpenDialog1 = Named(new QFileDialog(this), "OpenDialog1");
    Frame1 = Named(new TTestFrame(this), "Frame1");
    Buttons1 = Named(new TTestButtonRow(this), "Buttons1");
    SubDialog = Named(new QDialog(this), "SubDialog");
    // Lies below another dialog owned by this form, where the translation must stop: the label
    // keeps its text although the form's group has an entry for it.
    SubLabel = Named(new QLabel(QStringLiteral("Другая форма"), SubDialog), "SubLabel");
    OKButton = Named(new QPushButton(QStringLiteral("Готово"), this), "OKButton");
    CancelButton = Named(new QPushButton(QStringLiteral("Выход"), this), "CancelButton");
    HelpButton = Named(new QPushButton(QStringLiteral("?"), this), "HelpButton");
    // Controls are looked up by object name, so this comes after all of them have been created and
    // named. The holder stays alive for the InterfaceText call, which reads a message that belongs
    // to no control; the last argument there is the text used when no translation exists.
    TInterfaceGroupHolder holder;
    TranslateForm(holder, this, OKButton, HelpButton, CancelButton);
    RuntimeText = InterfaceText(holder, QStringLiteral("RuntimeMsg"), 2, u"Сообщение формы");
  }
  QLabel* Label1;
  QPushButton* Button1;
  QMenu* File1;
  QAction* MenuItem1;
  QAction* N1;
  QAction* N2;
  QFrame* Panel1;
  QGroupBox* GroupBox1;
  QGroupBox* GroupBox2;
  QComboBox* ComboBox1;
  QCheckBox* CheckBox1;
  QRadioButton* RadioButton1;
  QLineEdit* Edit1;
  QToolButton* SpeedButton1;
  QToolButton* ToolButton1;
  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QFileDialog* OpenDialog1;
  TTestFrame* Frame1;
  TTestButtonRow* Buttons1;
  QDialog* SubDialog;
  QLabel* SubLabel;
  QPushButton* OKButton;
  QPushButton* CancelButton;
  QPushButton* HelpButton;
  std::string RuntimeText;
};

namespace {

class FormTranslation : public TLanguageFixture {};

// Has to be spelled like the class, since it is the group name in the language file. As a key
// inside that group it stands for the form's own caption.
constexpr const char* kForm = "TTranslateTestForm";

}  // namespace

TEST_F(FormTranslation, NoLanguageKeepsTheDesignTexts) {
  // The file exists but no language is chosen, so it has no effect. The general words are not
  // applied either: OKButton keeps its design text.
  WriteLanguageFile(ProgramFolder(), "English", {{kForm, "Label1", 1, "Label"}});
  TTranslateTestForm form;
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Метка"));
  EXPECT_EQ(form.OKButton->text(), QStringLiteral("Готово"));
  EXPECT_EQ(form.CancelButton->text(), QStringLiteral("Выход"));
  EXPECT_EQ(form.HelpButton->text(), QStringLiteral("?"));
  EXPECT_EQ(form.RuntimeText, "Сообщение формы");
}

TEST_F(FormTranslation, MissingGroupStillGivesTheGeneralWords) {
  UseLanguage("English");
  // The chosen language has a file, but only with the group of another form. The three standard
  // buttons still take general words, Cancel the one set below.
  WriteLanguageFile(ProgramFolder(), "English", {{"TOtherForm", "Label1", 1, "Label"}});
  SetGeneralWord(gwCancelButton, QStringLiteral("Cancel"));
  TTranslateTestForm form;
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Метка"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Форма"));
  EXPECT_EQ(form.OKButton->text(), QStringLiteral("OK"));
  EXPECT_EQ(form.CancelButton->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(form.HelpButton->text(), QStringLiteral("Справка"));
}

TEST_F(FormTranslation, EveryControlKindByObjectName) {
  UseLanguage("English");
  // Each entry is group, key, kind and text. Kind 1 is a caption, 2 a runtime message, 3 a hint
  // and 7 the items of a combo box; for a file dialog 4 is the filter and 5 the title. Some
  // entries must be ignored, such as kind 5 on a button.
  WriteLanguageFile(
      ProgramFolder(), "English",
      {{kForm, kForm, 1, "First caption"},
       {kForm, kForm, 1, "Form caption"},  // the last of a kind wins
       {kForm, "Label1", 1, "Label"},
       {kForm, "Label1", 3, "Label hint"},
       {kForm, "Button1", 1, "Button"},
       {kForm, "Button1", 3, "Button hint"},
       {kForm, "Button1", 5, "ignored kind"},
       {kForm, "File1", 1, "File"},
       {kForm, "MenuItem1", 1, "Open"},
       {kForm, "N1", 1, "never"},
       {kForm, "N2", 1, "never"},
       {kForm, "Panel1", 3, "Panel hint"},
       {kForm, "GroupBox1", 1, "Group"},
       {kForm, "GroupBox2", 1, " Padded "},
       {kForm, "ComboBox1", 3, "Combo hint"},
       {kForm, "ComboBox1", 7, "1=Two\n5=Six\n-1=Minus"},
       {kForm, "CheckBox1", 1, "Check"},
       {kForm, "RadioButton1", 1, "Radio"},
       {kForm, "RadioButton1", 3, "Radio hint"},
       {kForm, "Edit1", 1, "not for edits"},
       {kForm, "Edit1", 3, "Edit hint"},
       {kForm, "SpeedButton1", 1, "Speed"},
       {kForm, "ToolButton1", 1, "not for tool bars"},
       {kForm, "ToolButton1", 3, "Tool hint"},
       {kForm, "TabSheet1", 1, "Page"},
       {kForm, "OpenDialog1", 4, "Schemes|*.zpx;*.zpx2|All|*.*"},
       {kForm, "OpenDialog1", 5, "Open scheme"},
       {kForm, "Buttons1_Add", 1, "Add"},
       {kForm, "Buttons1_Del", 3, "Delete hint"},
       {kForm, "Buttons1_Up", 3, "Up hint"},
       {kForm, "Buttons1_Down", 1, nullptr, 42},  // an integer shows its decimal text
       {kForm, "SubLabel", 1, "not this form's"},
       {kForm, "OKButton", 1, "overridden by the general word"},
       {kForm, "RuntimeMsg", 2, "Form message"},
       {"TTestFrame", "Label1", 1, "Frame label"}});
  TTranslateTestForm form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Form caption"));
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Label"));
  EXPECT_EQ(form.Label1->toolTip(), QStringLiteral("Label hint"));
  EXPECT_EQ(form.Button1->text(), QStringLiteral("Button"));
  EXPECT_EQ(form.Button1->toolTip(), QStringLiteral("Button hint"));
  EXPECT_EQ(form.File1->title(), QStringLiteral("File"));
  EXPECT_EQ(form.MenuItem1->text(), QStringLiteral("Open"));
  EXPECT_EQ(form.N1->text(), QString());
  EXPECT_EQ(form.N2->text(), QStringLiteral("-"));
  EXPECT_EQ(form.Panel1->toolTip(), QStringLiteral("Panel hint"));
  // A group box caption gets a space on both sides, "Group" becoming " Group ". One that already
  // has them, " Padded ", gets no second pair.
  EXPECT_EQ(form.GroupBox1->title(), QStringLiteral(" Group "));
  EXPECT_EQ(form.GroupBox2->title(), QStringLiteral(" Padded "));
  EXPECT_EQ(form.ComboBox1->toolTip(), QStringLiteral("Combo hint"));
  // The entry replaces items by index. Of 1, 5 and -1 only 1 lies within 0 to 2; the other two are
  // dropped without adding items, and items 0 and 2 keep their texts.
  EXPECT_EQ(form.ComboBox1->count(), 3);
  EXPECT_EQ(form.ComboBox1->itemText(0), QStringLiteral("Один"));
  EXPECT_EQ(form.ComboBox1->itemText(1), QStringLiteral("Two"));
  EXPECT_EQ(form.ComboBox1->itemText(2), QStringLiteral("Три"));
  EXPECT_EQ(form.CheckBox1->text(), QStringLiteral("Check"));
  EXPECT_EQ(form.RadioButton1->text(), QStringLiteral("Radio"));
  EXPECT_EQ(form.RadioButton1->toolTip(), QStringLiteral("Radio hint"));
  EXPECT_EQ(form.Edit1->text(), QString());
  EXPECT_EQ(form.Edit1->toolTip(), QStringLiteral("Edit hint"));
  EXPECT_EQ(form.SpeedButton1->text(), QStringLiteral("Speed"));
  EXPECT_EQ(form.ToolButton1->text(), QStringLiteral("Инструмент"));
  EXPECT_EQ(form.ToolButton1->toolTip(), QStringLiteral("Tool hint"));
  EXPECT_EQ(form.PageControl1->tabText(0), QStringLiteral("Page"));
  // The filter is a chain of name and pattern pairs split at "|". Each pair becomes Qt's form
  // "name (patterns)", with the semicolons between patterns turned into spaces.
  EXPECT_EQ(form.OpenDialog1->nameFilters(),
            QStringList({QStringLiteral("Schemes (*.zpx *.zpx2)"), QStringLiteral("All (*.*)")}));
  EXPECT_EQ(form.OpenDialog1->windowTitle(), QStringLiteral("Open scheme"));
  EXPECT_EQ(form.Buttons1->AddButton->text(), QStringLiteral("Add"));
  EXPECT_EQ(form.Buttons1->DelButton->text(), QStringLiteral("Удалить"));
  EXPECT_EQ(form.Buttons1->DelButton->toolTip(), QStringLiteral("Delete hint"));
  EXPECT_EQ(form.Buttons1->UpButton->toolTip(), QStringLiteral("Up hint"));
  EXPECT_EQ(form.Buttons1->DownButton->text(), QStringLiteral("42"));
  EXPECT_EQ(form.SubLabel->text(), QStringLiteral("Другая форма"));
  // The general word wins over the caption that the form's own group gives for OKButton.
  EXPECT_EQ(form.OKButton->text(), QStringLiteral("OK"));
  EXPECT_EQ(form.RuntimeText, "Form message");
  // The frame took its own group; the form's "Label1" did not reach it.
  EXPECT_EQ(form.Frame1->Label1->text(), QStringLiteral("Frame label"));
}

TEST_F(FormTranslation, BlankLanguageChangesNothing) {
  WriteLanguageFile(ProgramFolder(), " ", {{kForm, "Label1", 1, "Label"}});
  // A language name of one space counts as none, even though a file was written under it. OKButton
  // shows the difference from a missing group, where the general words would still apply.
  UseLanguage(" ");
  TTranslateTestForm form;
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Метка"));
  EXPECT_EQ(form.OKButton->text(), QStringLiteral("Готово"));
}

TEST_F(FormTranslation, ControlByKey) {
  UseLanguage("English");
  WriteLanguageFile(ProgramFolder(), "English", {{"G", "Key", 1, "Text"}, {"G", "Key", 3, "Hint"}});
  TInterfaceGroupHolder holder;
  // Loads the group straight from its path, without a form or its class name. The calls below then
  // search the group in the holder, for a widget and an action alike, and a null control is passed
  // over.
  ASSERT_NE(holder.LoadGroup(QString(ProgramFolder() + "Interface/Language/English/zpx.bin"), "G"), nullptr);
  QPushButton button;
  QAction action(nullptr);
  TranslateControlByKey(holder, &button, QStringLiteral("Key"));
  TranslateControlByKey(holder, &action, QStringLiteral("Key"));
  TranslateControlByKey(holder, nullptr, QStringLiteral("Key"));
  EXPECT_EQ(button.text(), QStringLiteral("Text"));
  EXPECT_EQ(button.toolTip(), QStringLiteral("Hint"));
  EXPECT_EQ(action.text(), QStringLiteral("Text"));
  EXPECT_EQ(action.toolTip(), QStringLiteral("Hint"));
}

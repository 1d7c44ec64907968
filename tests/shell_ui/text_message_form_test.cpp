/*
 * Drives the message, two-value and UTF-8 coding dialogs with synthetic mouse and key events and
 * checks what they show, return and write. Message windows pass through a replaceable runner: a
 * lambda receives the dialog, works its controls and returns the result code in place of a user.
 * Where a real modal loop runs, the code that acts inside it is queued as a zero timer before the
 * loop starts. The message switch, runner, scheme path, settings folder, language and help topics
 * are process-wide, so tests that change them put the old values back.
 */
#include "shell/ui/text_message_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <utility>

#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/installed_slot.h"
#include "foundation/interface_binary_file.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "interface_texts/modal_windows.h"
#include "interface_texts/ui/two_strings_form.h"
#include "shell/ui/utf8_string_coding_form.h"
#include "tests/common/fake_document_opener.h"

namespace {

// Sends a full click straight to the widget. The press names the left button as both changed and
// held, the release as changed with nothing held, which Qt's buttons need to count a click.
// sendEvent is synchronous, so whatever the click triggers has already run when this returns.
void ClickWidget(QWidget* widget) {
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// The key code is 0 and the character travels in the event's text, so letters without a Qt key
// code of their own can be typed too. Events go to the widget directly, without regard to focus,
// and the text lands at its cursor or replaces its selection.
void TypeText(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

// Message windows are allowed, and shown through a runner that plays the
// user's part.
struct TTextMessageFixture : ::testing::Test {
  // Member initialisers run before the constructor's body, so this holds the switch as it was
  // before the body clears it.
  uint8_t savedNoBoxes = NoMessageBoxes;
  // The runners set by the tests capture locals by reference. Putting this copy back in the
  // destructor keeps a later message from calling a lambda whose locals are gone.
  std::function<int(QDialog*)> savedRunner = TextMessageShowRunner();
  // Raised by the runners themselves; a call that shows nothing leaves it as it was.
  int Shown = 0;
  TTextMessageFixture() { NoMessageBoxes = 0; }
  ~TTextMessageFixture() override {
    NoMessageBoxes = savedNoBoxes;
    TextMessageShowRunner() = savedRunner;
  }
};

TEST_F(TTextMessageFixture, ShowNoMoreIsRememberedAndThenNothingIsShown) {
  // Zero means the message may still be shown. Ticking the box and pressing OK turns it into 1,
  // and the second call then returns without reaching the runner, so Shown stays at 1.
  int32_t flag = 0;
  QString shownText;
  TextMessageShowRunner() = [&](QDialog* dialog) {
    ++Shown;
    auto* form = static_cast<TTextMessageForm*>(dialog);
    shownText = form->Memo1->toPlainText();
    // isVisibleTo asks whether the button would show if the form did, so the check holds although
    // this runner never shows the dialog.
    EXPECT_FALSE(form->CancelButton->isVisibleTo(form));
    ClickWidget(form->CB_ShowNoMore);
    ClickWidget(form->OkButton);
    // The OK click has set the dialog's result; handing it back is what exec() would have done.
    return int(form->result());
  };
  ShowTextMessage(QStringLiteral("Caption"), QStringLiteral("long text"), &flag);
  EXPECT_EQ(Shown, 1);
  EXPECT_EQ(shownText, QStringLiteral("long text"));
  EXPECT_EQ(flag, 1);
  ShowTextMessage(QStringLiteral("Caption"), QStringLiteral("again"), &flag);
  EXPECT_EQ(Shown, 1);
}

TEST_F(TTextMessageFixture, WithoutAFlagTheBoxIsNotOfferedAndSwitchedOffMessagesShowNothing) {
  TextMessageShowRunner() = [&](QDialog* dialog) {
    ++Shown;
    auto* form = static_cast<TTextMessageForm*>(dialog);
    EXPECT_FALSE(form->CB_ShowNoMore->isVisibleTo(form));
    return 1;
  };
  // With a null flag there is nowhere to remember the choice, so the box must be hidden.
  ShowTextMessage(QStringLiteral("c"), QStringLiteral("t"), nullptr);
  EXPECT_EQ(Shown, 1);
  NoMessageBoxes = 1;
  ShowTextMessage(QStringLiteral("c"), QStringLiteral("t"), nullptr);
  // Neither a text nor lines are given: with messages switched off the call has to return before
  // it needs either.
  ShowRichTextMessage(true, QStringLiteral("c"), nullptr, nullptr);
  EXPECT_EQ(Shown, 1);
}

TEST_F(TTextMessageFixture, RichMessageShowsTheLinesWithCopyAndSave) {
  const QStringList lines = {QStringLiteral("one"), QStringLiteral("two")};
  QString copied;
  TextMessageShowRunner() = [&](QDialog* dialog) {
    ++Shown;
    auto* form = static_cast<TTextMessageForm*>(dialog);
    EXPECT_TRUE(form->B_Copy->isVisibleTo(form));
    EXPECT_TRUE(form->B_Save->isVisibleTo(form));
    EXPECT_TRUE(form->WarningImage->isVisibleTo(form));
    // The lines are joined with a line feed between them and none after the last.
    EXPECT_EQ(form->VisibleText(), QStringLiteral("one\ntwo"));
    ClickWidget(form->B_Copy);
    copied = QApplication::clipboard()->text();
    return 1;
  };
  ShowRichTextMessage(true, QStringLiteral("c"), nullptr, &lines);
  EXPECT_EQ(Shown, 1);
  EXPECT_EQ(copied, QStringLiteral("one\ntwo"));
}

TEST_F(TTextMessageFixture, SaveProposesAFileBesideTheSchemeAndWritesTheView) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const TSchemeFilePath savedScheme = SchemeFilePath;
  SchemeFilePath.FileName.SetUnicode(folder.path() + QStringLiteral("/s.zpx"));
  SchemeFilePath.Folder.SetUnicode(folder.path());
  QString proposedFolder, proposedName;
  TextMessageShowRunner() = [&](QDialog* dialog) {
    auto* form = static_cast<TTextMessageForm*>(dialog);
    // Queued before the click, because the click stays inside the file dialog until that closes.
    // The timer fires while the dialog is open, reads its proposals, picks another name and
    // accepts.
    QTimer::singleShot(0, form, [&, form] {
      QFileDialog* save = form->SaveDialog1;
      ASSERT_TRUE(save->isVisible());
      proposedFolder = save->directory().absolutePath();
      // value(0) yields an empty string when nothing is selected, so a missing proposal fails the
      // comparison below instead of reading past the list.
      proposedName = QFileInfo(save->selectedFiles().value(0)).fileName();
      save->selectFile(folder.filePath(QStringLiteral("out.txt")));
      // accept is protected in QFileDialog, so it is reached by name through the meta-object.
      QMetaObject::invokeMethod(save, "accept");
    });
    ClickWidget(form->B_Save);
    return 1;
  };
  const QString text = QStringLiteral("строка\nline");
  ShowRichTextMessage(false, QStringLiteral("c"), &text, nullptr);
  SchemeFilePath = savedScheme;
  EXPECT_EQ(proposedFolder, QDir(folder.path()).absolutePath());
  EXPECT_EQ(proposedName, QStringLiteral("message.txt"));
  QFile written(folder.filePath(QStringLiteral("out.txt")));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // The file starts with the three-byte UTF-8 mark and keeps the line feed as a single byte: 3 +
  // 12 for the six Cyrillic letters + 1 + 4 = 20 bytes.
  EXPECT_EQ(written.readAll(), QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

TEST(MessageWindowTexts, TheWindowsTakeTheInterfaceLanguage) {
  QTemporaryDir settings;
  ASSERT_TRUE(settings.isValid());
  const QString savedSettings = SettingsFolderPath.GetUnicode();
  const QString savedLanguage = CurrentInterfaceLanguage.GetUnicode();
  TInterfaceGroups groups;
  const auto put = [&](const char* group, const char* object, const char* text) {
    // Finding or adding lets repeated calls extend one group. The group is the form's class name
    // and the object a control's name; an object named like its group supplies the window title,
    // as with "UTF-8 for C".
    TInterfaceObjectParam* p = groups.FindOrAddGroup(group)->FindOrAddObject(object)->AddParam();
    p->Kind = 1;
    p->SetText(text);
  };
  put("TTextMessageForm", "B_Save", "Save...");
  put("TTextMessageForm", "CB_ShowNoMore", "Do not show again");
  put("TUTF8StringCodingForm", "TUTF8StringCodingForm", "UTF-8 for C");
  put("TUTF8StringCodingForm", "CB_AddQuotes", "Add quotes");
  const QString folder = settings.path() + QStringLiteral("/Interface/Language/XX");
  QDir().mkpath(folder);
  ASSERT_TRUE(WriteInterfaceBinaryFile(groups, folder + QStringLiteral("/zpx.bin")));
  // The folder and language must be set before the forms below are built, since they are expected
  // to carry the translated texts straight after construction. Together they lead to
  // Interface/Language/XX/zpx.bin under the settings folder.
  SettingsFolderPath.SetUnicode(settings.path() + u'/');
  CurrentInterfaceLanguage.SetUtf8("XX");
  {
    TTextMessageForm message;
    EXPECT_EQ(message.B_Save->text(), QStringLiteral("Save..."));
    EXPECT_EQ(message.CB_ShowNoMore->text(), QStringLiteral("Do not show again"));
    TUTF8StringCodingForm coding;
    EXPECT_EQ(coding.windowTitle(), QStringLiteral("UTF-8 for C"));
    EXPECT_EQ(coding.CB_AddQuotes->text(), QStringLiteral("Add quotes"));
  }
  CurrentInterfaceLanguage.SetUnicode(savedLanguage);
  SettingsFolderPath.SetUnicode(savedSettings);
}

TEST(TwoStringsForm, FirstValueComesFromTheListWhenChoicesAreGiven) {
  struct Case {
    const char* choices;
  } cases[] = {{"alpha\nbeta\n"}, {nullptr}};
  for (const Case& c : cases) {
    std::string first = "old", second = "two";
    // The form gets the addresses of both strings: it shows their values at first and writes the
    // edited ones back on OK. With choices the first value is edited in ComboBox1, without them in
    // Edit1.
    TTwoStringsForm form(nullptr, QStringLiteral("Caption"), QStringLiteral("A"), &first,
                         QStringLiteral("B"), &second, std::string(), 80, 120, c.choices);
    form.show();
    EXPECT_EQ(form.ComboBox1->isVisibleTo(&form), c.choices != nullptr);
    // Typing has to reach the combo box's inner line edit, which holds the text and the cursor.
    QWidget* firstEdit = c.choices ? static_cast<QWidget*>(form.ComboBox1->lineEdit())
                                   : static_cast<QWidget*>(form.Edit1);
    // "old" is not among the choices and must still be shown.
    EXPECT_EQ(c.choices ? form.ComboBox1->currentText() : form.Edit1->text(), QStringLiteral("old"));
    // The cursor stands after the existing text, so "old" becomes "oldX". The second field is
    // selected whole first, so there "Z" replaces "two".
    TypeText(firstEdit, QStringLiteral("X"));
    form.Edit2->selectAll();
    TypeText(form.Edit2, QStringLiteral("Z"));
    ClickWidget(form.OkButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(first, "oldX");
    EXPECT_EQ(second, "Z");
    EXPECT_FALSE(form.Button5->isVisibleTo(&form));  // no help topic
  }
}

// The captions' column is the label width given and the values' column,
// right after it, the edit width given; without widths both are as wide as
// their controls need.
TEST(TwoStringsForm, TheColumnsAreAsWideAsGiven) {
  struct Case {
    int32_t labelWidth, editWidth;
    const char* choices;
  } cases[] = {{110, 300, "alpha\nbeta\n"}, {200, 80, nullptr}, {0, 0, nullptr}};
  for (const Case& c : cases) {
    std::string first, second;
    TTwoStringsForm form(nullptr, QStringLiteral("C"), QStringLiteral("Группа:"), &first,
                         QStringLiteral("Категория:"), &second, std::string(), c.labelWidth,
                         c.editWidth, c.choices);
    form.show();
    QWidget* firstValue = c.choices ? static_cast<QWidget*>(form.ComboBox1)
                                    : static_cast<QWidget*>(form.Edit1);
    // Elements of a braced list must share one type, hence the cast of Edit2 to QWidget*, matching
    // firstValue.
    for (auto [label, value] : {std::pair{form.Label1, firstValue},
                                std::pair{form.Label2, static_cast<QWidget*>(form.Edit2)}}) {
      const QRect caption = label->geometry();
      // mapTo gives the position in the form's coordinates whatever widget the control sits in.
      const QRect box(value->mapTo(&form, QPoint(0, 0)), value->size());
      // QRect::right() is left + width - 1, so a caption 110 wide starting at 10 ends at 119 and
      // its value must start at 120.
      EXPECT_EQ(box.left(), caption.right() + 1) << c.labelWidth;
      if (c.labelWidth > 0) {
        EXPECT_EQ(caption.width(), c.labelWidth);
      }
      if (c.editWidth > 0) {
        EXPECT_EQ(box.width(), c.editWidth) << c.labelWidth;
      } else {
        // Without a given width the result depends on font and style, so just a lower bound is
        // checked.
        EXPECT_GT(box.width(), 20);
      }
      // The caption's text must fit inside its label, so that it is not cut off at any of the
      // widths.
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
          << c.labelWidth;
    }
  }
}

namespace {

}  // namespace

TEST(TwoStringsForm, TheHelpButtonOpensTheTopicAndF1ClicksIt) {
  QTemporaryDir docs;
  ASSERT_TRUE(docs.isValid());
  QDir().mkpath(docs.filePath(QStringLiteral("ZpxHelp")));
  // The topic's path is relative to the folder of the topic file: from ZpxHelp, ../two.pdf leads
  // to two.pdf in the root of the documents folder.
  for (const auto& [file, text] :
       {std::pair{QStringLiteral("ZpxHelp/ZpxHelp.ui"), QByteArray("[Topics]\r\nm_Two=../two.pdf\r\n")},
        std::pair{QStringLiteral("two.pdf"), QByteArray("%PDF")}}) {
    QFile out(docs.filePath(file));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
  }
  const TDualString savedDocs = ProgramFolders.DocLanguage;
  const TDualString savedTopics = HelpTopicFile;
  const uint8_t savedAvailable = HelpTopicAvailable;
  ProgramFolders.DocLanguage.SetUnicode(docs.path() + u'/');
  HelpTopicFile.SetUtf8(kMainHelpTopicFile);
  HelpTopicAvailable = 1;
  // Collects the documents asked for in Opened, so the test can count them.
  TFakeDocumentOpener opener;
  const TInstallScope documentOpenerInstalled(InstallDocumentOpener, &opener);
  {
    std::string first, second;
    TTwoStringsForm form(nullptr, QStringLiteral("C"), QStringLiteral("A"), &first,
                         QStringLiteral("B"), &second, "m_Two", 80, 120, nullptr);
    form.show();
    ASSERT_TRUE(form.Button5->isVisibleTo(&form));
    ClickWidget(form.Button5);
    ASSERT_EQ(opener.Opened.size(), 1);
    EXPECT_TRUE(opener.Opened.first().contains(QStringLiteral("two.pdf")));
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // F1 goes to the form and not to the button; the count rising from 1 to 2 shows that the form
    // passes it on, and the form must stay open.
    QApplication::sendEvent(&form, &f1);
    EXPECT_EQ(opener.Opened.size(), 2);
    EXPECT_FALSE(form.isHidden());
  }
  InstallDocumentOpener(nullptr);
  HelpTopicAvailable = savedAvailable;
  HelpTopicFile = savedTopics;
  ProgramFolders.DocLanguage = savedDocs;
}

TEST(ModalWindowRegistry, OpenWhileTheBracketIsHeldOrAModalWidgetShows) {
  EXPECT_FALSE(ModalWindowOpen());
  {
    TModalBracket bracket;
    EXPECT_TRUE(ModalWindowOpen());
  }
  EXPECT_FALSE(ModalWindowOpen());
  QDialog dialog;
  bool seen = false;
  // exec() blocks, so the check is queued first and runs inside the dialog's loop. Without the
  // reject the loop would never end.
  QTimer::singleShot(0, &dialog, [&] {
    seen = ModalWindowOpen();
    dialog.reject();
  });
  dialog.exec();  // shown another way than through the bracket
  EXPECT_TRUE(seen);
}

TEST(Utf8StringCodingForm, TypingConvertsAndTheBoxesChangeTheResult) {
  TUTF8StringCodingForm form;
  form.show();
  EXPECT_FALSE(form.B_Copy->isEnabled());
  TypeText(form.Memo1, QStringLiteral("é1"));
  // é is the bytes C3 A9 in UTF-8. The digit is escaped too, as \x31: written plainly after \xA9,
  // C would read it as a further hex digit of that escape.
  EXPECT_EQ(form.Memo2->toPlainText(), QStringLiteral("\\xC3\\xA9\\x31"));
  EXPECT_TRUE(form.B_Copy->isEnabled());
  // Ticking a box rebuilds the result without more typing. The remark repeats the source text
  // unescaped, in quotes inside a C comment.
  ClickWidget(form.CB_AddQuotes);
  ClickWidget(form.CB_AddRemark);
  EXPECT_EQ(form.Memo2->toPlainText(), QStringLiteral("\"\\xC3\\xA9\\x31\" /* \"é1\" */"));
}

}  // namespace

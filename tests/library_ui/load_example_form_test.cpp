// The example chooser and the related-examples dialog driven with real mouse
// and key events over a small examples folder: filtering by words and
// categories, the description, loading, deleting and editing in edit mode,
// and the related examples that models ask for.

#include "library/ui/load_example_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>

#include "../foundation/program_folders_fixture.h"
#include "foundation/document_opening.h"
#include "foundation/installed_slot.h"
#include "foundation/two_level_list.h"
#include "foundation/utf8_ini_file.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/two_level_check_frame.h"
#include "library/ui/example_edit_form.h"
#include "library/ui/see_also_examples_form.h"
#include "tests/common/fake_document_opener.h"

namespace {

// Sends mouse and key events straight to the widgets of the chooser and its dialogs, then checks
// the widgets' state, the topic files on disk and the command lines the fake opener recorded. The
// fixture writes the examples folder and installs the message box presenter and the opener before
// a test body runs, and removes both afterwards. Events are delivered synchronously, so a click
// that opens a modal dialog returns only once that dialog closes. For this reason a
// TWhenChooserModal has to exist before such a click: its timer fires inside the dialog's own
// event loop and does the work there.
void ChooserClickAt(QWidget* widget, const QPoint& at, bool twice = false) {
  const QPointF p(at);
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    QMouseEvent press(i == 1 ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, p,
                      widget->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, widget->mapToGlobal(p), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
  }
}

void ChooserClick(QWidget* widget) { ChooserClickAt(widget, widget->rect().center()); }

// The view handles mouse events on its viewport, and visualItemRect gives viewport coordinates, so
// the click goes there and not to the list itself. The text must match exactly one row; a failed
// ASSERT leaves just this helper, and the calling test runs on.
void ChooserClickRow(QListWidget* list, const QString& text, bool twice = false) {
  const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1) << text.toStdString();
  ChooserClickAt(list->viewport(), list->visualItemRect(items.first()).center(), twice);
}

// The line edit inserts the event's text, so a key code of 0 is enough, for Cyrillic letters and
// spaces too. Text is added at the cursor; select the old text first to replace it.
void ChooserType(QWidget* widget, const QString& text) {
  widget->setFocus();
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

// Rows come in display order, so comparing them with a list also checks the sorting.
QStringList ChooserRows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

// While it lives, the first modal dialog of type T that comes up is handed
// to `act`.
template <typename T>
class TWhenChooserModal {
 public:
  // Polls every 10 ms until the active modal widget is a T; with no modal widget, or one of
  // another type, the cast gives null and the next tick tries again.
  explicit TWhenChooserModal(std::function<void(T*)> act) : act_(std::move(act)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget())) {
        // Stopped before `act` runs, because `act` may enter a nested event loop, where another
        // tick would call it a second time for the same dialog.
        timer_.stop();
        act_(dialog);
      }
    });
    timer_.start();
  }

 private:
  std::function<void(T*)> act_;
  QTimer timer_;
};

// The presenter is a plain function pointer and can't capture the fixture, so the texts live in a
// static. It outlasts a single test, which is why SetUp empties it.
std::vector<QString>& ChooserBoxes() {
  static std::vector<QString> texts;
  return texts;
}
// Records the question and answers at once, so no real box opens to block the test.
int ChooserPresentBox(const QString& text, const QString&, int) {
  ChooserBoxes().push_back(text);
  return 6;  // Yes
}

class LoadExampleFormTest : public ProgramFoldersFixture {
 protected:
  void SetUp() override {
    ProgramFoldersFixture::SetUp();
    examples_ = ExamplesFolder();
    // Creates the examples folder along with ctl; Write opens files but makes no folders, so this
    // has to come first.
    QDir().mkpath(examples_ + "ctl");
    // G relates to itself, to L, to P in another topic file and to gone|X, which has no topic
    // file. L has neither related examples nor a description, and neither G nor L has a Run key.
    Write("signals.ui",
          "[Topics]\n"
          "G=g.zpx\nG.Title=Gain and delay\nG.Categories=[Signals],Filters,Meters\n"
          "G.SeeAlso=signals|G,signals|L,ctl/control|P,gone|X\nG.Description=g.txt\n"
          "L=l.zpx\nL.Title=Delay line\nL.Categories=[Signals],Filters\n");
    Write("ctl/control.ui",
          "[Topics]\nP=p.zpx\nP.Title=PID control\nP.Categories=[Control],PID\nP.Run=0\n");
    // The file starts with a UTF-8 byte order mark, which must not turn up in the description
    // shown.
    Write("g.txt", "\xEF\xBB\xBF" "Усилитель и задержка");
    // The schemes need no real content, since the opener is a fake that records what it was asked
    // to start.
    for (const char* scheme : {"g.zpx", "l.zpx", "ctl/p.zpx"}) Write(scheme, "scheme");
    savedNoBoxes_ = NoMessageBoxes;
    NoMessageBoxes = 0;
    ChooserBoxes().clear();
    SetMessageBoxPresenter(&ChooserPresentBox);
    documentOpenerInstalled_.emplace(InstallDocumentOpener, &opener_);
  }
  // The opener is uninstalled while opener_ is still alive, and the global NoMessageBoxes gets
  // back the value it had before the test.
  void TearDown() override {
    documentOpenerInstalled_.reset();
    SetMessageBoxPresenter(nullptr);
    NoMessageBoxes = savedNoBoxes_;
    ProgramFoldersFixture::TearDown();
  }
  void Write(const QString& relative, const QByteArray& bytes) {
    QFile file(examples_ + relative);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Clicks the mark of the category frame's row.
  static void ClickMark(TLoadExampleForm& form, int32_t row) {
    // A row number counts the rows shown now, so it shifts when a group above opens or closes. The
    // click lands 2 pixels inside the mark, whose indent depends on the item.
    TTwoLevelCheckFrame* frame = form.CatFrame;
    const TTwoLevelListItem* item = frame->Items().At(row);
    ASSERT_NE(item, nullptr);
    const QRect cell = frame->DrawGrid1->visualRect(frame->DrawGrid1->model()->index(row, 0));
    ChooserClickAt(frame->DrawGrid1->viewport(),
                   QPoint(cell.left() + frame->MarkIndent(*item) + 2, cell.center().y()));
  }
  // A marked row gets a leading asterisk, so one comparison covers order, text and marks: a
  // checked Signals group reads "*Signals".
  static std::vector<std::string> FrameRows(TLoadExampleForm& form) {
    std::vector<std::string> rows;
    for (const auto& item : form.CatFrame->Items().Items)
      rows.push_back((item->Marked ? "*" : "") + item->Text);
    return rows;
  }

  QString examples_;
  uint8_t savedNoBoxes_ = 0;
  TFakeDocumentOpener opener_;
  // Declared after opener_, so it is destroyed first and the installed pointer can't outlive its
  // target.
  std::optional<TInstallScope<TDocumentOpener*>> documentOpenerInstalled_;
};

TEST_F(LoadExampleFormTest, WordsFilterTheListAndARowShowsItsDescription) {
  TLoadExampleForm form(nullptr, false);
  form.show();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Загрузка примера схемы"));
  for (QPushButton* button : {form.B_AddExample, form.B_EditExample, form.B_DelExample})
    EXPECT_TRUE(button->isHidden());
  EXPECT_EQ(ChooserRows(form.ListBox1),
            (QStringList{"Delay line", "Gain and delay", "PID control"}));
  EXPECT_FALSE(form.B_Load->isEnabled());

  // Both words must match and case is ignored: "delay" leaves two titles, and "g" then keeps just
  // "Gain and delay". The g in the category Signals does not bring "Delay line" back.
  ChooserType(form.Edit2, QStringLiteral("DELAY g"));
  EXPECT_EQ(ChooserRows(form.ListBox1), QStringList{"Gain and delay"});
  ChooserClick(form.B_ClearFilter);
  EXPECT_TRUE(form.Edit2->text().isEmpty());
  EXPECT_EQ(form.ListBox1->count(), 3);

  ChooserClickRow(form.ListBox1, QStringLiteral("Gain and delay"));
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("signals|G"));
  EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("Усилитель и задержка"));
  // The description is plain text in the list's font.
  EXPECT_FALSE(form.Memo1->acceptRichText());
  EXPECT_EQ(form.Memo1->font().family(), form.ListBox1->font().family());
  EXPECT_EQ(form.Memo1->font().pointSizeF(), form.ListBox1->font().pointSizeF());
  EXPECT_TRUE(form.SB_SeeAlso->isVisible());
  EXPECT_TRUE(form.B_Load->isEnabled());
  // Applies the pending layout now; otherwise the width read next could be from before the button
  // was shown.
  form.GB_ExampleDescriprion->layout()->activate();
  const int narrow = form.Memo1->width();

  // No related examples: the button goes and the description widens.
  ChooserClickRow(form.ListBox1, QStringLiteral("Delay line"));
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("signals|L"));
  EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());
  EXPECT_FALSE(form.SB_SeeAlso->isVisible());
  form.GB_ExampleDescriprion->layout()->activate();
  EXPECT_GT(form.Memo1->width(), narrow);

  // A filter that hides the selected example leaves nothing chosen.
  ChooserType(form.Edit2, QStringLiteral("pid"));
  EXPECT_EQ(ChooserRows(form.ListBox1), QStringList{"PID control"});
  EXPECT_TRUE(form.Edit1->text().isEmpty());
  EXPECT_FALSE(form.B_Load->isEnabled());
  ChooserClickRow(form.ListBox1, QStringLiteral("PID control"), true);  // double click loads
  // The first click of the pair selects the row and the second accepts the dialog, so B_Load is
  // not needed.
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("ctl/control|P"));
}

TEST_F(LoadExampleFormTest, CheckedCategoriesFilterInEitherMode) {
  TLoadExampleForm form(nullptr, false);
  form.show();
  // Names in square brackets in G.Categories and the like become the group rows; the plain names
  // stay hidden until their group is checked.
  EXPECT_EQ(FrameRows(form), (std::vector<std::string>{"Control", "Signals"}));
  EXPECT_FALSE(form.RB_AnyCategory->isEnabled());

  // A checked group without a checked category shows no example.
  ClickMark(form, 1);
  // Checking row 1 inserts the group's categories below it, which is why the next clicks use rows
  // 2 and 3.
  EXPECT_EQ(FrameRows(form), (std::vector<std::string>{"Control", "*Signals", "Filters", "Meters"}));
  EXPECT_EQ(form.ListBox1->count(), 0);
  ClickMark(form, 2);
  ClickMark(form, 3);
  EXPECT_TRUE(form.RB_AllCategories->isEnabled());
  // With any category enough, L passes by Filters alone and G by Filters and Meters. Requiring all
  // of them, further down, drops L because it lacks Meters.
  EXPECT_EQ(ChooserRows(form.ListBox1), (QStringList{"Delay line", "Gain and delay"}));
  EXPECT_EQ(form.CatFrame->Items().At(2)->Style, TTwoLevelListItem::StyleCheck2);

  ChooserClick(form.RB_AllCategories);
  EXPECT_EQ(ChooserRows(form.ListBox1), QStringList{"Gain and delay"});
  EXPECT_EQ(form.CatFrame->Items().At(2)->Style, TTwoLevelListItem::StyleCheck);

  // Space on the focused grid toggles the current row: the group goes, and
  // with it its categories' filter.
  form.activateWindow();
  // A widget gets keyboard focus only in the active window, so the window is activated before the
  // focus is checked.
  QApplication::setActiveWindow(&form);
  form.CatFrame->DrawGrid1->setFocus();
  form.CatFrame->SetCurrentRow(1);
  QApplication::processEvents();
  ASSERT_TRUE(form.CatFrame->DrawGrid1->hasFocus());
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(form.CatFrame->DrawGrid1, &space);
  EXPECT_EQ(FrameRows(form), (std::vector<std::string>{"Control", "Signals"}));
  EXPECT_EQ(form.ListBox1->count(), 3);
  EXPECT_FALSE(form.RB_AllCategories->isEnabled());
}

TEST_F(LoadExampleFormTest, EditModeOpensInPlaceAndDeletesWithItsQuestion) {
  TLoadExampleForm form(nullptr, true);
  form.show();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Редактирование списка примеров"));
  EXPECT_EQ(form.Button2->text(), QStringLiteral("Выход"));
  EXPECT_TRUE(form.B_AddExample->isVisible());
  EXPECT_FALSE(form.B_EditExample->isEnabled());

  // Loading opens the example (its Run flag not asked for) and stays open.
  ChooserClickRow(form.ListBox1, QStringLiteral("PID control"));
  EXPECT_TRUE(form.B_DelExample->isEnabled());
  ChooserClick(form.B_Load);
  ASSERT_EQ(opener_.Started.size(), 1);
  EXPECT_TRUE(opener_.Started[0].contains(examples_ + "ctl/p.zpx")) << opener_.Started[0].toStdString();
  // Split at spaces so that "/run" counts only as an argument of its own, not as part of a folder
  // path.
  EXPECT_FALSE(opener_.Started[0].split(u' ').contains(QStringLiteral("/run"))) << opener_.Started[0].toStdString();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.result(), 0);

  ChooserClickRow(form.ListBox1, QStringLiteral("Delay line"));
  ChooserClick(form.B_DelExample);
  ASSERT_EQ(ChooserBoxes().size(), 1u);
  EXPECT_TRUE(ChooserBoxes()[0].startsWith(QStringLiteral("Удалить пример \"Delay line\"?")));
  EXPECT_EQ(ChooserRows(form.ListBox1), (QStringList{"Gain and delay", "PID control"}));
  EXPECT_EQ(form.ListBox1->selectedItems().size(), 0);
  EXPECT_TRUE(form.Edit1->text().isEmpty());
  EXPECT_FALSE(form.B_DelExample->isEnabled());
  // Deleting removes the topic's entries and leaves the scheme file. The topic file is read afresh
  // from disk to show that the change was saved and that G survived it.
  EXPECT_TRUE(QFile::exists(examples_ + "l.zpx"));
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(examples_ + "signals.ui"));
  EXPECT_FALSE(ini.ValueExists(QStringLiteral("Topics"), QStringLiteral("L.Title")));
  EXPECT_TRUE(ini.ValueExists(QStringLiteral("Topics"), QStringLiteral("G.Title")));
}

TEST_F(LoadExampleFormTest, AnEditedExampleIsReloadedAndSelected) {
  TLoadExampleForm form(nullptr, true);
  form.show();
  ChooserClickRow(form.ListBox1, QStringLiteral("Gain and delay"));
  bool edited = false;
  TWhenChooserModal<TExampleEditForm> whenEditor([&edited](TExampleEditForm* editor) {
    edited = true;
    // The editor got the chooser's example with its categories.
    EXPECT_EQ(editor->Edit1->text(), QStringLiteral("Gain and delay"));
    editor->Edit1->selectAll();
    ChooserType(editor->Edit1, QStringLiteral("Amplifier"));
    ChooserClick(editor->Button1);
    // If the editor stays open after its button, rejecting it ends the modal loop, and the test
    // fails on the checks below instead of hanging.
    if (editor->isVisible()) editor->reject();
  });
  ChooserClick(form.B_EditExample);
  ASSERT_TRUE(edited);
  // The new title sorts first, so the row moves; the selection follows the unchanged key
  // signals|G, not the old position.
  EXPECT_EQ(ChooserRows(form.ListBox1), (QStringList{"Amplifier", "Delay line", "PID control"}));
  ASSERT_NE(form.ListBox1->currentItem(), nullptr);
  EXPECT_EQ(form.ListBox1->currentItem()->text(), QStringLiteral("Amplifier"));
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("signals|G"));
  // The categories were kept and read again.
  EXPECT_EQ(FrameRows(form), (std::vector<std::string>{"Control", "Signals"}));
  EXPECT_TRUE(form.SB_SeeAlso->isVisible());
}

TEST_F(LoadExampleFormTest, RelatedExamplesOfTheChooserOpenWithTheirRunFlag) {
  TLoadExampleForm form(nullptr, false);
  form.show();
  ChooserClickRow(form.ListBox1, QStringLiteral("Gain and delay"));
  QStringList offered;
  TWhenChooserModal<TSeeAlsoExamplesForm> whenRelated([&offered](TSeeAlsoExamplesForm* dialog) {
    offered = ChooserRows(dialog->ListBox1);
    EXPECT_FALSE(dialog->B_Load->isEnabled());
    ChooserClickRow(dialog->ListBox1, QStringLiteral("Delay line"));
    EXPECT_TRUE(dialog->B_Load->isEnabled());
    ChooserClick(dialog->B_Load);
  });
  ChooserClick(form.SB_SeeAlso);
  // Itself and the example no topic file defines are left out.
  EXPECT_EQ(offered, (QStringList{"Delay line", "PID control"}));
  ASSERT_EQ(opener_.Started.size(), 1);
  EXPECT_TRUE(opener_.Started[0].contains(examples_ + "l.zpx"));
  // L has no Run key and is started with /run, whereas P, with Run=0, is started without it.
  EXPECT_TRUE(opener_.Started[0].contains(QStringLiteral(" /run ")));
  EXPECT_TRUE(form.isVisible());
}

TEST_F(LoadExampleFormTest, RelatedExamplesForModelsReportWhetherOneWasOpened) {
  struct Case {
    const char* topic;
    const char* choose;  // null: cancel
    bool startSucceeds;
    bool shown, result;
  } cases[] = {
      {"G", "PID control", true, true, true},
      {"G", "PID control", false, true, false},  // opening failed
      {"G", nullptr, true, true, false},
      {"L", nullptr, true, false, false},  // no related examples: nothing shown
  };
  for (const Case& c : cases) {
    // The opener is shared by all cases, so its record is emptied to make the count below belong
    // to this case alone.
    opener_.Started.clear();
    opener_.StartSucceeds = c.startSucceeds;
    bool shown = false;
    const QString choose = c.choose ? QString::fromUtf8(c.choose) : QString();
    // `shown` is captured by reference because it is read after the dialog has closed. For topic L
    // the watcher never fires and it stays false.
    TWhenChooserModal<TSeeAlsoExamplesForm> whenRelated([&shown, choose](TSeeAlsoExamplesForm* dialog) {
      shown = true;
      if (choose.isEmpty()) {
        ChooserClick(dialog->Button2);
        return;
      }
      ChooserClickRow(dialog->ListBox1, choose, true);
    });
    EXPECT_EQ(ShowSeeAlsoExamples(QStringLiteral("signals"), c.topic, 6), c.result) << c.topic;
    EXPECT_EQ(shown, c.shown) << c.topic;
    if (c.choose && c.startSucceeds) {
      ASSERT_EQ(opener_.Started.size(), 1);
      // The example's Run flag is off: no calculation is started.
      EXPECT_FALSE(opener_.Started[0].split(u' ').contains(QStringLiteral("/run"))) << opener_.Started[0].toStdString();
    }
  }
}

TEST_F(LoadExampleFormTest, ChooseExampleGivesTheTopicFileInFull) {
  QString file;
  std::string topic;
  {
    TWhenChooserModal<TLoadExampleForm> whenChooser([](TLoadExampleForm* chooser) {
      ChooserClickRow(chooser->ListBox1, QStringLiteral("PID control"));
      ChooserClick(chooser->B_Load);
    });
    ASSERT_TRUE(ChooseExample(file, topic));
  }
  // The chooser itself shows ctl/control|P; the caller gets the full path with its extension and
  // the topic separately.
  EXPECT_EQ(file, examples_ + "ctl/control.ui");
  EXPECT_EQ(topic, "P");

  TWhenChooserModal<TLoadExampleForm> whenChooser(
      [](TLoadExampleForm* chooser) { ChooserClick(chooser->Button2); });
  EXPECT_FALSE(ChooseExample(file, topic));
}

}  // namespace

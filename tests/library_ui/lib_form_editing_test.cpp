// The library window changing the library: clipboard, drops, copy and
// move, the commands on objects and the order of the panel.

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>

#include <deque>
#include <memory>
#include <optional>

#include "execution/model_block.h"
#include "foundation/installed_slot.h"
#include "foundation/library_links.h"
#include "foundation/block_creation.h"
#include "interface_texts/message_boxes.h"
#include "library/block_drag_data.h"
#include "library/lib_forms_list.h"
#include "library/library_host.h"
#include "library/list_view_data.h"
#include "library/ui/block_panel_form.h"
#include "library/ui/lib_form.h"
#include "library/ui/lib_object_prop_form.h"
#include "library_ui_fixture.h"
#include "../shell_ui/menu_click.h"
#include "scheme_files/clipboard_content.h"
#include "scheme/macro_block.h"
#include "tests/common/test_block_creation.h"
#include "tests/library_ui/fake_library_host.h"

namespace {

// Message boxes answer from a queue (No when it is empty) and keep their
// texts.
struct TLibEditBoxes {
  // The presenter is a plain function and has no object to keep state in, so the queue and the
  // texts are statics; SetUp empties both between tests.
  static std::deque<int>& Answers() {
    static std::deque<int> answers;
    return answers;
  }
  static QStringList& Texts() {
    static QStringList texts;
    return texts;
  }
  static int Present(const QString& text, const QString&, int) {
    Texts().append(text);
    // With nothing queued the answer is No, so a question the test did not foresee is refused.
    if (Answers().empty()) return 7;
    const int answer = Answers().front();
    Answers().pop_front();
    return answer;
  }
};

// Makes real macro and model blocks, so that scheme blocks put on the clipboard and pasted into
// the library have the right types. Every other kind becomes a plain TBlock.
class TLibEditBlockCreation : public TLinkingBlockCreation {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (kind == bkSubsystem) return new TMacroBlock(nullptr, name, loading);
    if (kind == bkModel) return new TDllBlock(nullptr, name);
    return new TBlock(nullptr, name);
  }
};

// Holds a library window, and where needed a block panel or more library windows, over the folders
// lib_ and panel_. A test writes its files first, then calls Open, then Unlock if it is to change
// anything: the list shows what was on disk when it was read, and a locked library answers a
// change with a question.
class LibraryWindowEditing : public LibraryUiFixture {
 protected:
  void SetUp() override {
    LibraryUiFixture::SetUp();
    // Installed after the base set-up and taken out before the base tear-down, which the optional
    // makes possible; a plain member would last until the fixture is destroyed.
    blockCreationServicesInstalled_.emplace(InstallBlockCreationServices, &creation);
    TLibEditBoxes::Answers().clear();
    TLibEditBoxes::Texts().clear();
    SetMessageBoxPresenter(&TLibEditBoxes::Present);
    // The clipboard is shared by the whole process, so data of an earlier test would otherwise
    // reach a paste here.
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    // The windows go first, while the message presenter, the block creation and the host are still
    // installed for anything their destructors call.
    others.clear();
    form.reset();
    panelForm.reset();
    // Reset leaves a record alone while Keep is set, so the flag has to be cleared first.
    BlockDragData.Keep = false;
    BlockDragData.Reset();
    SetMessageBoxPresenter(nullptr);
    blockCreationServicesInstalled_.reset();
    LibraryUiFixture::TearDown();
  }
  // Root 0 is the library and root 1 the block panel; path is relative to it, with backslashes
  // between folders. The processed events let the list be laid out before positions are asked for.
  void Open(int32_t root = 0, const QString& path = QString()) {
    form = std::make_unique<TLibForm>();
    form->show();
    ASSERT_TRUE(form->GoTo(root, path, false));
    QApplication::processEvents();
  }
  // The lock belongs to the list of all library windows, not to one window. Setting the flag alone
  // is not enough: ApplyLock carries it to the open windows.
  void Unlock() {
    LibFormsList()->Locked = false;
    LibFormsList()->ApplyLock();
  }
  QStringList Captions() {
    QStringList names;
    for (int i = 0; i < form->ListView1->topLevelItemCount(); ++i)
      names.append(form->ListView1->topLevelItem(i)->text(0));
    return names;
  }
  // Gives null when no row has the caption. The match is exact, case included.
  QTreeWidgetItem* Item(const QString& caption) {
    for (int i = 0; i < form->ListView1->topLevelItemCount(); ++i)
      if (form->ListView1->topLevelItem(i)->text(0) == caption) return form->ListView1->topLevelItem(i);
    return nullptr;
  }
  void Select(const QStringList& captions) {
    form->ListView1->clearSelection();
    for (const QString& caption : captions) {
      QTreeWidgetItem* item = Item(caption);
      ASSERT_NE(item, nullptr) << caption.toStdString();
      item->setSelected(true);
      // NoUpdate makes the item current without touching the selection. The plain call would drop
      // the captions selected before it.
      form->ListView1->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
  }
  // Lists files and sub-folders, sorted with capital letters first, so order.lst comes after
  // Sum.blk. A missing folder gives an empty list, just like an empty one.
  QStringList Files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  }
  static void ClipboardLibraryObjects(const QStringList& paths, bool cut) {
    std::vector<TLibraryClipboardEntry> entries;
    for (const QString& path : paths) entries.push_back({path, QFileInfo(path).isDir()});
    ASSERT_TRUE(CopyLibraryObjectsToClipboard(entries, cut));
  }
  // The drag record of one block file dragged out of the library's "Src"
  // folder with the left or the right button.
  void DragLibraryBlock(const QString& path, bool right) {
    BlockDragData.Keep = false;
    BlockDragData.Kind = 1;
    BlockDragData.SourceFolder = lib_ + QStringLiteral("Src");
    BlockDragData.Paths = QStringList{path};
    BlockDragData.AnyFolder = false;
    BlockDragData.RightButton = right;
  }
  // A drag or drop event on the list at `at`; true when it was accepted.
  bool SendDrag(QEvent::Type type, QPoint at) {
    QMimeData mime;
    // The bytes are only a marker of the format; what is dragged stands in BlockDragData, which
    // must be filled before.
    mime.setData(QString::fromLatin1(kLibraryBlockFilesMime), QByteArray("x"));
    QWidget* viewport = form->ListView1->viewport();
    // Moves and drops reach the widget that accepted the drag's entry.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    if (type == QEvent::Drop) {
      QDropEvent event(QPointF(at), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &event);
      return event.isAccepted();
    }
    QDragMoveEvent event(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
    return event.isAccepted();
  }
  // The caption must be listed. The point is in viewport coordinates, as SendDrag takes them.
  QPoint Center(const QString& caption) { return form->ListView1->visualItemRect(Item(caption)).center(); }

  TFakeLibraryHost host;
  // Members are destroyed in reverse order, so the installation ends before the host object itself
  // goes.
  const TInstallScope<TLibraryHost*> hostInstalled{InstallLibraryHost, &host};
  TLibEditBlockCreation creation;
  std::unique_ptr<TBlockPanelForm> panelForm;
  std::unique_ptr<TLibForm> form;
  std::vector<std::unique_ptr<TLibForm>> others;
  std::optional<TInstallScope<TBlockCreationServices*>> blockCreationServicesInstalled_;
};

}  // namespace

TEST_F(LibraryWindowEditing, SchemeBlocksBecomeFilesUnderSafeNumberedNames) {
  TMacroBlock scheme(nullptr, "Untitled", false);
  scheme.AddLayer("Layer 1", false, 0);
  // A slash cannot stand in a file name, so the block is saved as A_B, and further pastes take the
  // next number: A_B1, A_B2.
  auto* block = new TDllBlock(&scheme, "A/B");
  auto* sub = new TMacroBlock(&scheme, "Sub", false);
  Open();
  Unlock();
  const struct {
    TBlock* block;
    QStringList files;
  } steps[] = {
      {block, {"A_B.blk"}},
      {block, {"A_B.blk", "A_B1.blk"}},
      {block, {"A_B.blk", "A_B1.blk", "A_B2.blk"}},
      {sub, {"A_B.blk", "A_B1.blk", "A_B2.blk", "order.lst", "Sub.zpx"}},
  };
  for (const auto& step : steps) {
    // 1 selects and 2 leaves out, so the clipboard gets just the block of this step.
    block->SetSelected(step.block == block ? 1 : 2);
    sub->SetSelected(step.block == sub ? 1 : 2);
    ASSERT_TRUE(CopySelectionToClipboard(&scheme));
    form->M_PasteClick();
    QStringList files = Files(lib_);
    files.removeAll(QStringLiteral("order.lst"));
    QStringList expected = step.files;
    expected.removeAll(QStringLiteral("order.lst"));
    EXPECT_EQ(files, expected);
  }
  // The pasted object is the selection, and the folder's order is written.
  ASSERT_EQ(form->SelectedItems().size(), 1);
  EXPECT_EQ(form->SelectedItems().first()->text(0), QStringLiteral("Sub"));
  EXPECT_EQ(Text(lib_ + QStringLiteral("order.lst")), "\xEF\xBB\xBF" "A_B\r\nA_B1\r\nA_B2\r\nSub\r\n");
  EXPECT_TRUE(TLibEditBoxes::Texts().isEmpty());
}

TEST_F(LibraryWindowEditing, ALockedLibraryChangesOnlyAfterTheUnlockQuestionIsAnsweredYes) {
  const QString gain = Lib(QStringLiteral("F1/Gain.blk"));
  QDir().mkpath(lib_ + QStringLiteral("F2"));
  Open(0, QStringLiteral("F2"));
  // A second open window shows whether the unlock reaches windows other than the one that asked.
  others.push_back(std::make_unique<TLibForm>());
  ClipboardLibraryObjects({gain}, false);
  ASSERT_TRUE(LibFormsList()->Locked);
  TLibEditBoxes::Answers() = {7};
  form->M_PasteClick();
  EXPECT_EQ(TLibEditBoxes::Texts(),
            QStringList{QStringLiteral("Изменения в библиотеках заблокированы. Разрешить изменения?")});
  EXPECT_TRUE(Files(lib_ + QStringLiteral("F2")).isEmpty());
  EXPECT_TRUE(LibFormsList()->Locked);
  TLibEditBoxes::Answers() = {6};
  form->M_PasteClick();
  EXPECT_FALSE(LibFormsList()->Locked);
  EXPECT_FALSE(others.front()->Action("TB_ReadOnly")->isChecked());
  EXPECT_TRUE(QFileInfo::exists(lib_ + QStringLiteral("F2/Gain.blk")));
  EXPECT_TRUE(QFileInfo::exists(gain));
}

// An object the list does not show (written since the list was read, or
// hidden) is not overwritten by a paste of its name: the copy takes a free
// name.
TEST_F(LibraryWindowEditing, APasteLeavesAnUnlistedObjectOfTheSameNameAsItWas) {
  const QString zed = Lib(QStringLiteral("Alpha/Zed.blk"), "copied");
  QDir().mkpath(lib_ + QStringLiteral("Beta"));
  Open(0, QStringLiteral("Beta"));
  Unlock();
  ClipboardLibraryObjects({zed}, false);
  // Has to come after Open: the list was read while Beta was empty, so the window does not know of
  // this Zed.
  Lib(QStringLiteral("Beta/Zed.blk"), "unlisted");
  form->M_PasteClick();
  EXPECT_EQ(Text(lib_ + QStringLiteral("Beta/Zed.blk")), "unlisted");
  // The name is checked against the disk and not just the list, so the copy becomes Zed1.
  EXPECT_EQ(Text(lib_ + QStringLiteral("Beta/Zed1.blk")), "copied");
  EXPECT_TRUE(Captions().contains(QStringLiteral("Zed1")));
  EXPECT_TRUE(TLibEditBoxes::Texts().isEmpty());
}

TEST_F(LibraryWindowEditing, CutObjectsMoveWhenPastedAndASecondPasteFindsThemGone) {
  const QString gain = Lib(QStringLiteral("F1/Gain.blk"), "gain");
  Lib(QStringLiteral("F1/Gain.txt"), "about");
  QDir().mkpath(lib_ + QStringLiteral("F2"));
  Open(0, QStringLiteral("F1"));
  Unlock();
  Select({QStringLiteral("Gain")});
  form->M_CutClick();
  EXPECT_TRUE(QFileInfo::exists(gain));  // nothing moves before the paste
  ASSERT_TRUE(form->GoTo(0, QStringLiteral("F2"), false));
  form->M_PasteClick();
  // The description file travels with its block, and the old folder is left empty.
  EXPECT_EQ(Files(lib_ + QStringLiteral("F1")), QStringList());
  EXPECT_EQ(Files(lib_ + QStringLiteral("F2")), (QStringList{"Gain.blk", "Gain.txt", "order.lst"}));
  EXPECT_EQ(Captions(), QStringList{"Gain"});
  ASSERT_TRUE(form->GoTo(0, QString(), false));
  // The clipboard still names F1/Gain.blk, which has moved. The paste ends in one message and
  // creates nothing.
  form->M_PasteClick();
  EXPECT_EQ(TLibEditBoxes::Texts(),
            QStringList{QStringLiteral("Один или несколько объектов не могут быть скопированы (перемещены)")});
  EXPECT_FALSE(QFileInfo::exists(lib_ + QStringLiteral("Gain.blk")));
}

TEST_F(LibraryWindowEditing, NameClashesFollowTheAnswersAndStandardObjectsGetANewName) {
  const struct {
    const char* what;
    // One answer for each question, in order: 1 yes, 2 no, 4 yes to all, 8 no to all, 16 other
    // name, 32 cancel. With 16 then 32, A is copied as A1, and the cancel at B ends the run, so S
    // gets no copy.
    std::deque<int> answers;
    int questions;
    QStringList target;  // F2's files afterwards (base names with their sources)
  } cases[] = {
      // A replaced, B skipped, the standard S copied as S1 without a question.
      {"yes, then no", {1, 2}, 2, {"A.blk=new", "B.blk=old", "S.blk=old", "S.std=", "S1.blk=new"}},
      {"other name, then cancel", {16, 32}, 2, {"A.blk=old", "A1.blk=new", "B.blk=old", "S.blk=old", "S.std="}},
      {"no to all", {8}, 1, {"A.blk=old", "B.blk=old", "S.blk=old", "S.std="}},
      // After "yes to all" even the standard object is replaced.
      {"yes to all", {4}, 1, {"A.blk=new", "B.blk=new", "S.blk=new"}},
  };
  for (const auto& c : cases) {
    QDir(lib_).removeRecursively();
    QStringList sources;
    for (const char* name : {"A", "B", "S"}) {
      sources.append(Lib(QStringLiteral("F1/%1.blk").arg(QLatin1String(name)), "new"));
      Lib(QStringLiteral("F2/%1.blk").arg(QLatin1String(name)), "old");
    }
    // The file's presence marks the object as standard; its content may be empty.
    Lib(QStringLiteral("F2/S.std"), "");
    Open(0, QStringLiteral("F2"));
    Unlock();
    std::deque<int> answers = c.answers;
    int questions = 0;
    QList<int32_t> masks;
    form->ReplaceQuestion = [&](const QString&, int32_t mask) {
      ++questions;
      masks.append(mask);
      // Front on an empty queue is undefined, so a case must list at least as many answers as the
      // window asks questions.
      const int answer = answers.front();
      answers.pop_front();
      return answer;
    };
    form->CopyOrMoveObjects(sources, false);
    EXPECT_EQ(questions, c.questions) << c.what;
    // 63 is 1 + 2 + 4 + 8 + 16 + 32, so the first question offers all six answers. value(0) gives
    // 0 instead of failing when nothing was asked.
    EXPECT_EQ(masks.value(0), 63) << c.what;
    QStringList target;
    // Each entry reads name=content, so the empty mark file appears as S.std= with nothing behind
    // it.
    for (const QString& file : Files(lib_ + QStringLiteral("F2")))
      target.append(file + u'=' + QString::fromStdString(Text(lib_ + QStringLiteral("F2/") + file)));
    EXPECT_EQ(target, c.target) << c.what;
    EXPECT_EQ(Files(lib_ + QStringLiteral("F1")).size(), 3) << c.what;
    form.reset();
  }
}

TEST_F(LibraryWindowEditing, ObjectsPastedIntoTheirOwnFolderNeverDestroyThemselves) {
  const QString gain = Lib(QStringLiteral("Gain.blk"), "gain");
  const QString folder = Lib(QStringLiteral("Grp/In.blk"), "in");
  Open();
  Unlock();
  // Yes to all would let the copy overwrite its own source if the clash were put to the question.
  form->ReplaceQuestion = [](const QString&, int32_t) { return 4; };
  // A copy onto itself becomes a second object; a move onto itself is left.
  form->CopyOrMoveObjects({gain}, false);
  EXPECT_EQ(Text(gain), "gain");
  EXPECT_EQ(Text(lib_ + QStringLiteral("Gain1.blk")), "gain");
  // With true the objects are moved. Source and target are the same file here, and deleting the
  // source after the copy would lose it.
  form->CopyOrMoveObjects({gain}, true);
  EXPECT_EQ(Text(gain), "gain");
  // A folder never goes into itself or below itself.
  ASSERT_TRUE(form->GoTo(0, QStringLiteral("Grp"), false));
  form->CopyOrMoveObjects({lib_ + QStringLiteral("Grp")}, true);
  EXPECT_EQ(Text(lib_ + QStringLiteral("Grp/In.blk")), "in");
  EXPECT_FALSE(QFileInfo::exists(lib_ + QStringLiteral("Grp/Grp")));
  EXPECT_EQ(TLibEditBoxes::Texts().size(), 1);
}

TEST_F(LibraryWindowEditing, DropsAreRefusedOntoTheirOwnFolderAndIntoADraggedFolder) {
  Lib(QStringLiteral("Src/Gain.blk"));
  Lib(QStringLiteral("Src/Inner/x.blk"));
  Lib(QStringLiteral("Other/y.blk"));
  Open(0, QStringLiteral("Src"));
  const struct {
    const char* what;
    int32_t kind;
    const char* source;
    const char* path;
    const char* shown;
    bool accepted;
  } cases[] = {
      {"objects from another folder", 1, "Src", "Src/Gain.blk", "Other", true},
      {"objects onto their own folder", 1, "Src", "Src/Gain.blk", "Src", false},
      {"a folder onto its own sub-folder", 1, "", "Src", "Src/Inner", false},
      {"a folder onto another folder", 1, "", "Src", "Other", true},
      {"scheme blocks", 2, "", "", "Src", true},
      {"nothing dragged", 0, "", "", "Other", false},
  };
  for (const auto& c : cases) {
    // The record is filled by hand, as no drag was started. The rows without a path get the
    // library folder itself as path, so AnyFolder is true for them.
    BlockDragData.Kind = c.kind;
    BlockDragData.SourceFolder = lib_ + QString::fromLatin1(c.source);
    BlockDragData.Paths = QStringList{lib_ + QString::fromLatin1(c.path)};
    BlockDragData.AnyFolder = QFileInfo(BlockDragData.Paths.first()).isDir();
    BlockDragData.SourceWindow = nullptr;
    ASSERT_TRUE(form->GoTo(0, QString::fromLatin1(c.shown).replace(u'/', u'\\'), false)) << c.what;
    // Moves alone change no files, so the cases can share one library.
    EXPECT_EQ(SendDrag(QEvent::DragMove, QPoint(5, 5)), c.accepted) << c.what;
  }
}

TEST_F(LibraryWindowEditing, ALeftDropMovesAndARightDropAsksMoveCopyOrCancel) {
  const QString gain = Lib(QStringLiteral("Src/Gain.blk"));
  QDir().mkpath(lib_ + QStringLiteral("Dst"));
  Open(0, QStringLiteral("Dst"));
  Unlock();
  auto dragGain = [&](bool right) { DragLibraryBlock(gain, right); };
  // A right drop is accepted but changes no files yet: it opens the menu and sets Keep, and the
  // move or copy waits for the choice.
  dragGain(true);
  EXPECT_TRUE(SendDrag(QEvent::Drop, QPoint(5, 5)));
  EXPECT_TRUE(BlockDragData.Keep);
  EXPECT_TRUE(form->RightDragPopup->isVisible());
  form->RightDragPopup->hide();
  BlockDragData.Reset();  // the end of the drag keeps the record for the menu
  EXPECT_EQ(BlockDragData.Kind, 1);
  // The action is triggered directly, as the menu was closed. Cancel clears Keep and the record
  // together.
  form->findChild<QAction*>(QStringLiteral("M_RightDragCancel"))->trigger();
  EXPECT_FALSE(BlockDragData.Keep);
  EXPECT_EQ(BlockDragData.Kind, 0);
  EXPECT_TRUE(Files(lib_ + QStringLiteral("Dst")).isEmpty());

  dragGain(true);
  SendDrag(QEvent::Drop, QPoint(5, 5));
  form->RightDragPopup->hide();
  form->findChild<QAction*>(QStringLiteral("M_RightDragCopy"))->trigger();
  EXPECT_TRUE(QFileInfo::exists(gain));
  EXPECT_TRUE(QFileInfo::exists(lib_ + QStringLiteral("Dst/Gain.blk")));

  QFile::remove(lib_ + QStringLiteral("Dst/Gain.blk"));
  // The file was deleted without the window's knowledge. Reading the folder again keeps the drop
  // from meeting a name that is gone.
  form->FillList(false);
  dragGain(false);
  SendDrag(QEvent::Drop, QPoint(5, 5));
  EXPECT_FALSE(QFileInfo::exists(gain));
  EXPECT_TRUE(QFileInfo::exists(lib_ + QStringLiteral("Dst/Gain.blk")));
}

TEST_F(LibraryWindowEditing, ARecordKeptForTheDropMenuTakesNoDragOfOtherData) {
  const QString gain = Lib(QStringLiteral("Src/Gain.blk"));
  QDir().mkpath(lib_ + QStringLiteral("Dst"));
  Open(0, QStringLiteral("Dst"));
  Unlock();
  DragLibraryBlock(gain, true);
  SendDrag(QEvent::Drop, QPoint(5, 5));
  form->RightDragPopup->hide();
  form->findChild<QAction*>(QStringLiteral("M_RightDragCopy"))->trigger();
  ASSERT_EQ(BlockDragData.Kind, 1);  // kept until the next drag starts
  // Text dragged in from another program is no block drag.
  QMimeData text;
  // The kept record describes a fitting block drag from Src to Dst, so only the missing library
  // format can make the window refuse.
  text.setText(QStringLiteral("x"));
  QWidget* viewport = form->ListView1->viewport();
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  EXPECT_FALSE(enter.isAccepted());
  EXPECT_FALSE(move.isAccepted());
}

TEST_F(LibraryWindowEditing, InThePanelTreeDropsAndMoveCommandsReorderTheSelection) {
  for (const char* name : {"A", "B", "C", "D"}) Panel(QStringLiteral("Page/%1.blk").arg(QLatin1String(name)));
  Open(1, QStringLiteral("Page"));
  Unlock();
  ASSERT_EQ(Captions(), (QStringList{"A", "B", "C", "D"}));
  // Dropped on a row, the selection takes that row's place: A dropped on B lands behind it (B, A,
  // C, D), while D dropped on C lands before it (A, B, D, C). A pair keeps its inner order: A and
  // B moved down go past C together.
  const struct {
    const char* what;
    QStringList selected;
    int command;  // 0 drop on `onto`, 1 drop below the last item, 2 up, 3 down
    const char* onto;
    QStringList order;
  } cases[] = {
      {"dropped onto the item below", {"A"}, 0, "B", {"B", "A", "C", "D"}},
      {"dropped below the last item", {"B"}, 1, "", {"A", "C", "D", "B"}},
      {"dropped onto an item above", {"D"}, 0, "C", {"A", "B", "D", "C"}},
      {"a pair moved down past one item", {"A", "B"}, 3, "", {"C", "A", "B", "D"}},
      {"the last item moved down", {"D"}, 3, "", {"A", "B", "C", "D"}},
      {"moved up", {"C"}, 2, "", {"A", "C", "B", "D"}},
  };
  for (const auto& c : cases) {
    Panel(QStringLiteral("Page/order.lst"), "A\r\nB\r\nC\r\nD\r\n");
    form->FillList(false);
    Select(c.selected);
    if (c.command <= 1) {
      // Fills the drag record from the selection; SendDrag itself only brings the format.
      form->ListView1StartDrag();
      const QRect last = form->ListView1->visualItemRect(form->ListView1->topLevelItem(3));
      // The drop below the last row aims 10 pixels under its lower edge, at the empty part of the
      // list.
      const QPoint at = c.command == 0 ? Center(QString::fromLatin1(c.onto)) : last.bottomLeft() + QPoint(5, 10);
      EXPECT_TRUE(SendDrag(QEvent::DragMove, at)) << c.what;
      SendDrag(QEvent::Drop, at);
      BlockDragData.Reset();
    } else if (c.command == 2) {
      form->Action("M_MoveUp")->trigger();
    } else {
      form->Action("M_MoveDown")->trigger();
    }
    EXPECT_EQ(Captions(), c.order) << c.what;
    // Takes off the byte order mark and the empty piece behind the last line break, so the file
    // compares with the list.
    QStringList written = QString::fromStdString(Text(panel_ + QStringLiteral("Page/order.lst")))
                              .remove(QChar(0xFEFF))
                              .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(written, c.order) << c.what;
  }
  // A selected item is no place to drop the selection.
  Select({QStringLiteral("A")});
  form->ListView1StartDrag();
  EXPECT_FALSE(SendDrag(QEvent::DragMove, Center(QStringLiteral("A"))));
}

TEST_F(LibraryWindowEditing, AMoveAtThePanelRootReordersTheTreesPages) {
  for (const char* name : {"P1", "P2"}) Panel(QStringLiteral("%1/x.blk").arg(QLatin1String(name)));
  Open(1);
  Unlock();
  Select({QStringLiteral("P2")});
  form->Action("M_MoveUp")->trigger();
  // Top-level item 0 is the library and item 1 the panel. The child count is asserted before
  // child(0) is read, which would be null without pages.
  QTreeWidgetItem* panelRoot = form->TreeView1->topLevelItem(1);
  ASSERT_EQ(panelRoot->childCount(), 2);
  EXPECT_EQ(panelRoot->child(0)->text(0), QStringLiteral("P2"));
}

TEST_F(LibraryWindowEditing, NewFoldersTakeTheNextFreeNumber) {
  Lib(QStringLiteral("Library1/x.blk"));
  Open();
  Unlock();
  form->M_CreateLibraryClick();
  form->M_CreateLibraryClick();
  EXPECT_EQ(Files(lib_), (QStringList{"Library1", "Library2", "Library3"}));
  EXPECT_EQ(Captions(), (QStringList{"Library1", "Library2", "Library3"}));
  ASSERT_EQ(form->SelectedItems().size(), 1);
  EXPECT_EQ(form->SelectedItems().first()->text(0), QStringLiteral("Library3"));
  EXPECT_EQ(form->TreeView1->topLevelItem(0)->childCount(), 3);
}

TEST_F(LibraryWindowEditing, TheCreateSubmenusOfTheEditAndContextMenusMakeNewFolders) {
  struct Case {
    // A pointer to member lets a row name its menu before the window exists.
    QMenu* TLibForm::*Menu;
    const char* Submenu;
    QStringList Items;
  };
  const Case cases[] = {
      {&TLibForm::M_Edit, "M_Create1", {"M_CreateLibrary", "M_InsertLink", "", "M_CopyBlock"}},
      {&TLibForm::ContextPopup, "M_Create", {"M_CreateLibrary1", "M_CopyBlock1"}},
  };
  Open();
  Unlock();
  QStringList expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Submenu);
    QMenu* top = form.get()->*c.Menu;
    QAction* create = form->Action(c.Submenu);
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(top->actions().contains(create));
    EXPECT_EQ(create->text(), QStringLiteral("Создать"));
    QMenu* sub = create->menu();
    ASSERT_NE(sub, nullptr);
    QStringList names;
    for (QAction* item : sub->actions()) names << item->objectName();
    EXPECT_EQ(names, c.Items);
    for (QAction* item : top->actions())  // not also in the menu itself
      if (!item->objectName().isEmpty()) {
        EXPECT_FALSE(c.Items.contains(item->objectName()));
      }
    form->UpdateControls();
    ClickMenuItem(sub, form->Action(c.Items.first().toUtf8().constData()));
    // The list grows by one name a round, Library1 and then Library2, so a click that made two
    // folders or none would fail.
    expected << QStringLiteral("Library%1").arg(expected.size() + 1);
    EXPECT_EQ(Files(lib_), expected);
  }
}

TEST_F(LibraryWindowEditing, DeleteAsksWithTheNameOrTheCountAndDeletesOnYes) {
  Lib(QStringLiteral("Gain.blk"));
  Lib(QStringLiteral("Gain.txt"));
  Lib(QStringLiteral("Grp/In.blk"));
  Open();
  Unlock();
  Select({QStringLiteral("Gain")});
  TLibEditBoxes::Answers() = {7};
  form->M_DeleteClick();
  EXPECT_TRUE(QFileInfo::exists(lib_ + QStringLiteral("Gain.blk")));
  Select({QStringLiteral("Gain"), QStringLiteral("Grp")});
  TLibEditBoxes::Answers() = {6};
  form->M_DeleteClick();
  // A single object is named, several are counted. The count is of selected objects, so Gain with
  // its text file and Grp with its content make 2.
  EXPECT_EQ(TLibEditBoxes::Texts(), (QStringList{QStringLiteral("Удалить из библиотеки \"Gain\"?"),
                                                 QStringLiteral("Удалить из библиотеки выделенные объекты (2)?")}));
  EXPECT_TRUE(Files(lib_).isEmpty());
  EXPECT_TRUE(Captions().isEmpty());
  EXPECT_EQ(form->TreeView1->topLevelItem(0)->childCount(), 0);
}

TEST_F(LibraryWindowEditing, RenamingInPlaceKeepsTheExtensionAndMakesTheNameSafe) {
  Lib(QStringLiteral("Gain.blk"));
  Lib(QStringLiteral("Gain.txt"));
  Lib(QStringLiteral("Sum.blk"));
  Open();
  Unlock();
  Select({QStringLiteral("Gain")});
  // The slot is called as after an edit in the list. The typed dot becomes an underscore, so gain
  // is not taken for an extension, and Gain.txt is renamed along with the block.
  form->ListView1Edited(Item(QStringLiteral("Gain")), QStringLiteral("Big.gain"));
  EXPECT_EQ(Files(lib_), (QStringList{"Big_gain.blk", "Big_gain.txt", "Sum.blk", "order.lst"}));
  EXPECT_EQ(Captions(), (QStringList{"Big_gain", "Sum"}));
  // A taken name leaves the object and its caption as they were.
  form->ListView1Edited(Item(QStringLiteral("Big_gain")), QStringLiteral("sum"));
  // Names clash without regard to case: sum meets Sum.blk.
  EXPECT_TRUE(QFileInfo::exists(lib_ + QStringLiteral("Big_gain.blk")));
  EXPECT_EQ(Captions(), (QStringList{"Big_gain", "Sum"}));
  EXPECT_EQ(TLibEditBoxes::Texts().size(), 1);
}

TEST_F(LibraryWindowEditing, AnEditedLabelRenamesThroughTheEditBox) {
  Lib(QStringLiteral("Gain.blk"));
  Open();
  Unlock();
  Select({QStringLiteral("Gain")});
  form->M_Rename1Click();
  // The box is a child of the list while an edit is open, so finding it shows that editing began.
  auto* editor = form->ListView1->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  // While the box is open the Delete key must edit the text, so the action gives up its shortcut
  // and gets it back when the edit ends.
  EXPECT_TRUE(form->Action("M_Delete")->shortcut().isEmpty());
  editor->setText(QStringLiteral("Amp"));
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &release);
  // Lets the list close the box and do the rename before the results are read.
  QApplication::processEvents();
  EXPECT_TRUE(QFileInfo::exists(lib_ + QStringLiteral("Amp.blk")));
  EXPECT_EQ(Captions(), QStringList{"Amp"});
  EXPECT_EQ(form->Action("M_Delete")->shortcut(), QKeySequence(QKeySequence::Delete));
}

TEST_F(LibraryWindowEditing, APanelPageWithADisplayNameOpensItsPropertiesInsteadOfAnEdit) {
  Panel(QStringLiteral("Math/x.blk"));
  Panel(QStringLiteral("Math/libname.lst"), "Математика\r\n");
  Open(1);
  Unlock();
  // Such a page is listed with its display name and folder together. That caption is not a file
  // name, so it cannot be edited in place.
  Select({QStringLiteral("Математика (\\Math)")});
  int shown = 0;
  // Runs in place of the dialog's own modal loop. The value returned counts as the dialog's
  // result, and 2 is Cancel.
  form->PropertiesRunner = [&](TLibObjectPropForm* dialog) {
    ++shown;
    EXPECT_EQ(dialog->Edit3->text(), QStringLiteral("Математика"));
    return 2;
  };
  form->M_Rename1Click();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(form->ListView1->findChild<QLineEdit*>(), nullptr);
}

TEST_F(LibraryWindowEditing, PropertiesRenameTheItemAndTellThePanel) {
  Lib(QStringLiteral("Gain.blk"));
  Open();
  Unlock();
  Select({QStringLiteral("Gain")});
  // Works the dialog as a user would: a new name, then Button2, which accepts it and sets the
  // result passed on here.
  form->PropertiesRunner = [](TLibObjectPropForm* dialog) {
    dialog->Edit1->setText(QStringLiteral("Amp"));
    dialog->Button2->click();
    return dialog->result();
  };
  form->Action("M_Properties")->trigger();
  EXPECT_EQ(Captions(), QStringList{"Amp"});
  // The item's path must follow the rename, or the next command would work on a file that no
  // longer exists.
  EXPECT_EQ(form->ItemPath(Item(QStringLiteral("Amp"))), lib_ + QStringLiteral("Amp.blk"));
  // Cancel changes nothing.
  Select({QStringLiteral("Amp")});
  form->PropertiesRunner = [](TLibObjectPropForm* dialog) {
    // Text entered before a Cancel is dropped: the file keeps the name Amp.
    dialog->Edit1->setText(QStringLiteral("Other"));
    return 2;
  };
  form->M_PropertiesClick();
  EXPECT_TRUE(QFileInfo::exists(lib_ + QStringLiteral("Amp.blk")));
}

TEST_F(LibraryWindowEditing, HidingAndShowingInTheCurrentConfigurationWritesTheVisibility) {
  Panel(QStringLiteral("usr_config1.cfn"), "Name=Mine\r\n");
  ASSERT_TRUE(BlockPanelConfigs().Load(panel_));
  panelForm = std::make_unique<TBlockPanelForm>();
  // The current configuration is the one set in the panel window, so a panel has to exist here.
  // The configurations must be loaded before this call, or the name would be unknown.
  panelForm->SetConfiguration(QStringLiteral("usr_config1"), false);
  Panel(QStringLiteral("Page/A.blk"));
  Panel(QStringLiteral("Page/B.blk"));
  Open(1, QStringLiteral("Page"));
  Unlock();
  Select({QStringLiteral("A"), QStringLiteral("B")});
  // Sets the command's caption from the selection; the same command hides visible objects and
  // shows hidden ones.
  form->UpdateControls();
  QAction* hide = form->Action("M_HideInCurrentConfig");
  EXPECT_EQ(hide->text(), QStringLiteral("Скрыть в текущей конфигурации"));
  hide->trigger();
  // Visibility is kept beside the object in a .cfg file, as the configuration's name with 0 for
  // hidden and 1 for shown.
  EXPECT_EQ(Text(panel_ + QStringLiteral("Page/A.cfg")), "\xEF\xBB\xBFusr_config1=0\r\n");
  EXPECT_EQ(Text(panel_ + QStringLiteral("Page/B.cfg")), "\xEF\xBB\xBFusr_config1=0\r\n");
  // In an unlocked library a hidden object stays in the list with a remark, so that it can be
  // shown again.
  EXPECT_EQ(Item(QStringLiteral("A"))->text(1), QStringLiteral("(скрытый)"));
  form->UpdateControls();
  EXPECT_EQ(hide->text(), QStringLiteral("Показать в текущей конфигурации"));
  hide->trigger();
  EXPECT_EQ(Text(panel_ + QStringLiteral("Page/B.cfg")), "\xEF\xBB\xBFusr_config1=1\r\n");
  // Locked again, hidden objects leave the list.
  form->Action("M_HideInCurrentConfig")->setData(-1);
  Select({QStringLiteral("A")});
  hide->trigger();
  LibFormsList()->Locked = true;
  // Applying the lock also brings the list up to date, and A drops out as the one hidden object.
  LibFormsList()->ApplyLock();
  EXPECT_EQ(Captions(), QStringList{"B"});
}

TEST_F(LibraryWindowEditing, ReplacingByLibraryDataCopiesOnlyTheFirstPathAndKeepsSideFiles) {
  const QString gain = Lib(QStringLiteral("Gain.blk"), "old");
  Lib(QStringLiteral("Gain.txt"), "mine");
  const QString first = Lib(QStringLiteral("Other/First.blk"), "first");
  const QString second = Lib(QStringLiteral("Other/Second.blk"), "second");
  Open();
  Unlock();
  ClipboardLibraryObjects({gain}, false);
  Select({QStringLiteral("Gain")});
  TLibEditBoxes::Answers() = {6};
  // Source and target are one file, so even after Yes the replacement ends in an error text that
  // names the same path twice.
  form->M_Replace1Click();
  EXPECT_EQ(Text(gain), "old");  // never replaced by itself
  EXPECT_EQ(TLibEditBoxes::Texts().last(),
            QStringLiteral("Ошибка копирования:\n%1 в\n%1").arg(gain));
  ClipboardLibraryObjects({first, second}, false);
  TLibEditBoxes::Answers() = {6};
  form->M_Replace1Click();
  EXPECT_EQ(Text(gain), "first");
  // Only the block file is replaced; the description beside it stays, and Second.blk is not copied
  // at all.
  EXPECT_EQ(Text(lib_ + QStringLiteral("Gain.txt")), "mine");
  EXPECT_EQ(Files(lib_), (QStringList{"Gain.blk", "Gain.txt", "Other"}));
}

TEST_F(LibraryWindowEditing, ForgedLibraryDataOnTheClipboardIsRefusedWithoutHarm) {
  const QString gain = Lib(QStringLiteral("F1/Gain.blk"), "gain");
  const QString outside = root_ + QStringLiteral("outside.blk");
  ASSERT_TRUE(WriteFile(outside, QByteArray("outside")));
  QDir().mkpath(lib_ + QStringLiteral("F2"));
  Open(0, QStringLiteral("F2"));
  Unlock();
  const QByteArray cutShort = QByteArray::fromHex("0101020000001000000" "02f61");
  const QByteArray negative = QByteArray::fromHex("000001000000ffffffff");
  for (const QByteArray& bytes : {cutShort, negative}) {
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kClipboardLibBlocksMime), bytes);
    // The clipboard takes over the data object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    TLibEditBoxes::Texts().clear();
    form->M_PasteClick();
    EXPECT_EQ(TLibEditBoxes::Texts().size(), 1) << bytes.toHex().toStdString();
    EXPECT_TRUE(Files(lib_ + QStringLiteral("F2")).isEmpty());
  }
  // Cut paths that climb out with ".." or lie outside the library stay
  // where they are.
  ClipboardLibraryObjects({lib_ + QStringLiteral("F2/../F1/Gain.blk"), outside}, true);
  TLibEditBoxes::Texts().clear();
  form->M_PasteClick();
  // One message covers both paths. A cut that went through would have removed the sources, so
  // their content is checked below.
  EXPECT_EQ(TLibEditBoxes::Texts(),
            QStringList{QStringLiteral("Один или несколько объектов не могут быть скопированы (перемещены)")});
  EXPECT_EQ(Text(gain), "gain");
  EXPECT_EQ(Text(outside), "outside");
  QStringList files = Files(lib_ + QStringLiteral("F2"));
  files.removeAll(QStringLiteral("order.lst"));
  EXPECT_TRUE(files.isEmpty());
}

TEST_F(LibraryWindowEditing, TheLinkTargetDialogStartsWhereTheLastChoiceWasMade) {
  const QString gain = Lib(QStringLiteral("Src/Gain.blk"));
  Open();
  QString folder, name;
  QString answer;
  // Notes where the dialog would start. An empty answer means a cancelled choice.
  form->LinkFileChooser = [&](const QString& f, const QString& n, const QString&) {
    folder = f;
    name = n;
    return answer;
  };
  const struct {
    const char* what;
    QString start;
    bool useLast;
    QString folder, name;
  } cases[] = {
      {"a file", gain, false, lib_ + QStringLiteral("Src"), QStringLiteral("Gain.blk")},
      {"a folder", lib_ + QStringLiteral("Src"), false, lib_ + QStringLiteral("Src"), QString()},
      {"no last folder yet", gain, true, lib_ + QStringLiteral("Src"), QStringLiteral("Gain.blk")},
  };
  for (const auto& c : cases) {
    // A cancelled choice is not remembered, which is why the third case still finds no last
    // folder.
    EXPECT_EQ(form->ChooseLinkTarget(c.start, c.useLast), QString()) << c.what;
    EXPECT_EQ(folder, c.folder) << c.what;
    EXPECT_EQ(name, c.name) << c.what;
  }
  answer = root_ + QStringLiteral("elsewhere/Sum.blk");
  EXPECT_EQ(form->ChooseLinkTarget(gain, false), answer);
  EXPECT_EQ(form->LastLinkFolder, root_ + QStringLiteral("elsewhere"));
  form->ChooseLinkTarget(gain, true);
  // useLast replaces just the folder. The suggested name still comes from the start path.
  EXPECT_EQ(folder, root_ + QStringLiteral("elsewhere"));
  EXPECT_EQ(name, QStringLiteral("Gain.blk"));
}

TEST_F(LibraryWindowEditing, ReplacingByASchemeBlockPutsItInTheObjectsFile) {
  const QString gain = Lib(QStringLiteral("Gain.blk"), "old");
  Lib(QStringLiteral("Gain.txt"), "mine");
  TMacroBlock scheme(nullptr, "Untitled", false);
  scheme.AddLayer("Layer 1", false, 0);
  auto* block = new TDllBlock(&scheme, "Amp");
  block->SetSelected(1);
  ASSERT_TRUE(CopySelectionToClipboard(&scheme));
  Open();
  Unlock();
  Select({QStringLiteral("Gain")});
  TLibEditBoxes::Answers() = {7};
  form->M_Replace1Click();
  EXPECT_EQ(Text(gain), "old");
  TLibEditBoxes::Answers() = {6};
  form->M_Replace1Click();
  EXPECT_NE(Text(gain), "old");
  EXPECT_FALSE(Text(gain).empty());
  EXPECT_EQ(Text(lib_ + QStringLiteral("Gain.txt")), "mine");
  // The block is called Amp, but the object keeps its own file name.
  EXPECT_EQ(Files(lib_), (QStringList{"Gain.blk", "Gain.txt", "order.lst"}));
  EXPECT_EQ(TLibEditBoxes::Texts().size(), 2);  // the two questions
}

TEST_F(LibraryWindowEditing, AnObjectIsReplacedByALinkAfterTheQuestion) {
  const QString target = Lib(QStringLiteral("Src/Sum.blk"), "sum");
  Lib(QStringLiteral("Src/Sum.i16"), "icon");
  const QString gain = Lib(QStringLiteral("Gain.blk"), "gain");
  Lib(QStringLiteral("Gain.i16"), "icon");
  Open();
  Unlock();
  QString answer;
  int asked = 0;
  form->LinkFileChooser = [&](const QString&, const QString&, const QString&) {
    ++asked;
    return answer;
  };
  Select({QStringLiteral("Gain")});
  // The object itself, directly or through a link to it: no question.
  answer = gain;
  form->Action("M_ReplaceWithLink")->trigger();
  // Back.pth leads to Gain.blk itself, with $LIB$ meaning the library folder. A link put in Gain's
  // place would then end up pointing to itself, so the target has to be compared after following
  // links.
  ASSERT_TRUE(WriteFile(lib_ + QStringLiteral("Src/Back.pth"), "$LIB$\\Gain.blk\n"));
  answer = lib_ + QStringLiteral("Src/Back.pth");
  form->Action("M_ReplaceWithLink")->trigger();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(TLibEditBoxes::Texts().isEmpty());

  answer = target;
  TLibEditBoxes::Answers() = {7};
  form->Action("M_ReplaceWithLink")->trigger();
  EXPECT_EQ(TLibEditBoxes::Texts(),
            QStringList{QStringLiteral("Заменить объект \"$LIB$\\Gain.blk\"\nна ссылку \"$LIB$\\Src\\Sum.blk\"?")});
  EXPECT_EQ(Text(gain), "gain");
  TLibEditBoxes::Answers() = {6};
  form->Action("M_ReplaceWithLink")->trigger();
  // The link takes the object's name with the extension .pth; the old block and its icon are
  // removed.
  EXPECT_EQ(Files(lib_), (QStringList{"Gain.pth", "Src"}));
  ASSERT_NE(Item(QStringLiteral("Gain")), nullptr);
  EXPECT_EQ(TLibForm::ItemPath(Item(QStringLiteral("Gain"))), lib_ + QStringLiteral("Gain.pth"));
  EXPECT_EQ(ResolveLibraryLink(lib_ + QStringLiteral("Gain.pth")), target);
}

TEST_F(LibraryWindowEditing, InsertedLinksTakeTheNextFreeNameAndBecomeTheSelection) {
  const QString target = Lib(QStringLiteral("Src/Sum.blk"), "sum");
  // Taken names count whatever their extension: Block1.blk keeps a link from being called Block1,
  // so the first one is Block2.
  Lib(QStringLiteral("Block1.blk"));
  // The chosen file is itself a link and lies outside the library. The new links must lead to the
  // block behind it.
  ASSERT_TRUE(WriteFile(root_ + QStringLiteral("chosen.pth"), "\xEF\xBB\xBF$LIB$\\Src\\Sum.blk\n"));
  Open();
  Unlock();
  form->LinkFileChooser = [&](const QString&, const QString&, const QString&) {
    return root_ + QStringLiteral("chosen.pth");
  };
  form->Action("M_InsertLink")->trigger();
  form->Action("M_InsertLink")->trigger();
  EXPECT_EQ(Files(lib_), (QStringList{"Block1.blk", "Block2.pth", "Block3.pth", "Src"}));
  EXPECT_EQ(ResolveLibraryLink(lib_ + QStringLiteral("Block3.pth")), target) << "the chosen link was followed";
  ASSERT_EQ(form->SelectedItems().size(), 1);
  EXPECT_EQ(form->SelectedItems().first()->text(0), QStringLiteral("Block3"));
  EXPECT_TRUE(TLibEditBoxes::Texts().isEmpty());
}

TEST_F(LibraryWindowEditing, MakingAnObjectStandardTwiceRemovesTheMark) {
  Lib(QStringLiteral("Gain.blk"));
  Open();
  Unlock();
  Select({QStringLiteral("Gain")});
  // The command switches the mark on and off. It exists as two actions, and the test sets the mark
  // with one and removes it with the other.
  form->Action("M_MakeStandard1")->trigger();
  EXPECT_EQ(Text(lib_ + QStringLiteral("Gain.std")), "\xEF\xBB\xBFstd");
  // The mark is held twice, as a file on disk and in the item's data, and both must change
  // together.
  EXPECT_TRUE(TLibForm::ItemData(Item(QStringLiteral("Gain")))->Standard);
  form->Action("M_MakeStandard")->trigger();
  EXPECT_FALSE(QFileInfo::exists(lib_ + QStringLiteral("Gain.std")));
  EXPECT_FALSE(TLibForm::ItemData(Item(QStringLiteral("Gain")))->Standard);
}

// The shortcut list: its stored form, owners, and removing the link files
// no module owns any more.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "record_fakes.h"
#include "tools/uninstaller/general_read.h"
#include "tools/uninstaller/general_write.h"
#include "tools/uninstaller/shortcut_list.h"

namespace uninstaller {
namespace {

// Builds an entry with fixed texts, so tests vary only the kind, name, link and owners. The
// caption gets a default text under the empty language and one for en, which lets a test see
// whether both survive storage.
std::unique_ptr<TFileShortcutDescr> Entry(int32_t kind, const QString& name, const QString& link,
                                          QStringList owners) {
  auto e = std::make_unique<TFileShortcutDescr>();
  e->Kind = kind;
  e->Name = name;
  e->LinkFile = link;
  e->SecondText = QStringLiteral("second");
  e->Caption.SetText(QString(), QStringLiteral("Подпись"));
  e->Caption.SetText(QStringLiteral("en"), QStringLiteral("Caption"));
  e->StateFlag = true;
  for (const QString& o : owners) e->AddOwner(o);
  return e;
}

TEST(ShortcutList, OnlyNamedEntriesOfAKindAreWrittenAndReadBack) {
  TFileShortcutDescrsList list;
  // Of the four entries only $desk is written. $zero has kind 0, the last one has no name, and
  // plain has neither a leading $ nor an owner.
  list.push_back(Entry(0, QStringLiteral("$zero"), QStringLiteral("/x"), {QStringLiteral("A")}));
  list.push_back(Entry(1, QStringLiteral("$desk"), QStringLiteral("/d.desktop"),
                       {QStringLiteral("A.all"), QStringLiteral("B.win32")}));
  list.push_back(Entry(2, QStringLiteral("plain"), QStringLiteral("/y"), {}));
  list.push_back(Entry(2, QString(), QStringLiteral("/z"), {}));
  TBytesWrite w;
  ASSERT_TRUE(WriteShortcutList(list, w));
  // The stored form starts with a version word and the count. The count is held twice as two words
  // that must agree, which makes 4 + 8 = 12 bytes.
  EXPECT_EQ(w.Bytes.substr(0, 12), LeWord(0) + LeChecked(1));

  TFileShortcutDescrsList back;
  TBytesRead r(w.Bytes.data(), w.Bytes.size());
  ASSERT_TRUE(ReadShortcutList(back, r));
  ASSERT_EQ(back.size(), 1u);
  const TFileShortcutDescr& e = *back[0];
  EXPECT_EQ(e.Kind, 1);
  EXPECT_EQ(e.Name, QStringLiteral("$desk"));
  EXPECT_EQ(e.SecondText, QStringLiteral("second"));
  EXPECT_EQ(e.Caption.Text(QStringLiteral("en")), QStringLiteral("Caption"));
  EXPECT_TRUE(e.StateFlag);
  EXPECT_EQ(e.LinkFile, QStringLiteral("/d.desktop"));
  ASSERT_TRUE(e.Owners);
  EXPECT_EQ(e.Owners->size(), 2);
  const struct {
    int32_t index;
    const char* owner;
  } owners[] = {{0, "A.all"}, {1, "B.win32"}, {2, ""}, {-1, ""}};
  // An index past the end or below zero gives an empty text, so callers can walk the owners until
  // one comes back empty.
  for (const auto& o : owners) EXPECT_EQ(OwnerAt(e, o.index), QString::fromUtf8(o.owner)) << o.index;
  // An entry without owners has none at any index.
  EXPECT_TRUE(OwnerAt(*list[2], 0).isEmpty());
}

TEST(ShortcutList, OwnersAreUniqueIgnoringCaseAndEmptyOnesAreSkipped) {
  // The bytes are put together by hand so that the stored list can hold owners the reader has to
  // drop. Three are stored: Mod is kept, MOD repeats it in another case, and the last is empty.
  const std::string bytes = LeWord(0) + LeChecked(1) + LeWord(1) + LeString("$a") + LeString("") +
                            LeString("cap") + LeChecked(0) + std::string(1, '\1') +
                            std::string(1, '\0') + LeString("/l") + LeChecked(3) +
                            LeString("Mod") + LeString("MOD") + LeString("");
  TFileShortcutDescrsList list;
  TBytesRead r(bytes.data(), bytes.size());
  ASSERT_TRUE(ReadShortcutList(list, r));
  ASSERT_EQ(list.size(), 1u);
  ASSERT_TRUE(list[0]->Owners);
  EXPECT_EQ(*list[0]->Owners, QStringList{QStringLiteral("Mod")});
  // Removal ignores case too, so mod takes away Mod and the entry is left an orphan.
  RemoveOwnerFromAll(list, QStringLiteral("mod"));
  EXPECT_FALSE(list[0]->HasOwners());
}

TEST(ShortcutList, DamagedListsFail) {
  // Each row breaks one rule of the stored form. In the last one the two copies of the count
  // agree, so that check lets it pass, and a reader that believed it would set out to make over
  // two billion entries.
  const std::string cases[] = {
      LeWord(1) + LeChecked(0),                  // version
      LeWord(0) + LeWord(1) + LeWord(2),         // counts differ
      LeWord(0) + LeChecked(2) + LeWord(1),      // ends early
      LeWord(0) + LeChecked(0x7FFFFFFF),         // more entries than bytes
  };
  for (const std::string& bytes : cases) {
    TFileShortcutDescrsList list;
    list.push_back(Entry(1, QStringLiteral("$old"), QString(), {}));
    TBytesRead r(bytes.data(), bytes.size());
    EXPECT_FALSE(ReadShortcutList(list, r));
    // After a failed read the list may be empty or hold a single entry, so callers must not rely
    // on its contents.
    EXPECT_TRUE(list.size() <= 1u);
  }
}

TEST(ShortcutList, OrphansLoseTheirLinkFilesAndMenuFoldersAreCollectedOnce) {
  QTemporaryDir dir;
  const QString menu = dir.filePath(QStringLiteral("Menu/Zpx"));
  const QString a = menu + QStringLiteral("/a.desktop");
  const QString b = menu + QStringLiteral("/b.desktop");
  const QString desk = dir.filePath(QStringLiteral("desk.desktop"));
  const QString stuck = dir.filePath(QStringLiteral("stuck.desktop"));
  for (const QString& p : {a, b, desk, stuck}) ASSERT_TRUE(WriteFileBytes(p, "[Desktop Entry]\n"));

  TFileShortcutDescrsList list;
  list.push_back(Entry(2, QStringLiteral("$a"), a, {QStringLiteral("M1")}));
  list.push_back(Entry(2, QStringLiteral("$b"), b, {QStringLiteral("M1")}));
  list.push_back(Entry(1, QStringLiteral("$desk"), desk, {QStringLiteral("M1"), QStringLiteral("M2")}));
  // This entry's link file was never created, unlike the other four.
  list.push_back(Entry(1, QStringLiteral("$gone"), dir.filePath(QStringLiteral("none.desktop")), {QStringLiteral("M1")}));
  list.push_back(Entry(1, QStringLiteral("$stuck"), stuck, {QStringLiteral("M1")}));

  // The owner is found in another case, through $desk, whose link file exists.
  EXPECT_TRUE(HasLiveShortcutOf(list, QStringLiteral("m2")));
  EXPECT_FALSE(HasLiveShortcutOf(list, QStringLiteral("M3")));
  // Links in folders of the user's own need no other rights to go.
  EXPECT_FALSE(ShortcutOfNeedsRights(list, QStringLiteral("m2")));
  // Only $desk still has an owner now, M2. The other four entries have become orphans.
  RemoveOwnerFromAll(list, QStringLiteral("M1"));

  TRecordingCopier copier;
  // The recording copier refuses this one deletion, which stands for a link file that cannot be
  // removed.
  copier.FailDeletes.append(stuck);
  QStringList folders;
  bool changed = false;
  QStringList undeleted;
  // One link that stays makes the whole call fail, yet the other orphans are still dealt with. The
  // caller therefore has to save the list whenever `changed` is set, whatever the result.
  EXPECT_FALSE(RemoveOrphanShortcuts(list, &copier, &folders, &changed, nullptr, nullptr, &undeleted));
  EXPECT_EQ(undeleted, QStringList{stuck});
  EXPECT_TRUE(changed);
  // There is no request for none.desktop: its link is already gone, so the entry is dropped
  // without asking. The owned desk.desktop is not asked for either.
  EXPECT_EQ(copier.Requests, (QStringList{QStringLiteral("DEL ") + a, QStringLiteral("DEL ") + b,
                                          QStringLiteral("DEL ") + stuck}));
  // Two links lay in the menu folder, but it is listed once. The folder of the kind 1 links is not
  // collected.
  EXPECT_EQ(folders, QStringList{menu});
  // The owned entry stays, and so does the one whose link could not go.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->Name, QStringLiteral("$desk"));
  EXPECT_EQ(list[1]->Name, QStringLiteral("$stuck"));
  EXPECT_TRUE(QFile::exists(desk));
}

TEST(ShortcutList, FileIsLoadedSavedAndDeletedWhenEmpty) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Install/shortcuts.dat"));
  TFileShortcutDescrsList list;
  // This entry is there to show that loading replaces what the list held, even when the file is
  // missing.
  list.push_back(Entry(1, QStringLiteral("$x"), QStringLiteral("/x"), {}));
  ASSERT_TRUE(LoadShortcutFile(list, path));  // missing: empty list
  EXPECT_TRUE(list.empty());
  // An empty list with no file on disk needs no work, so the save succeeds without a copier.
  ASSERT_TRUE(SaveShortcutFile(list, path, nullptr, false));
  EXPECT_FALSE(QFile::exists(path));

  list.push_back(Entry(1, QStringLiteral("$x"), QStringLiteral("/x"), {QStringLiteral("A")}));
  TRecordingCopier copier;
  // With a copier and true as the last argument, the work goes out as copier requests. The load
  // that follows finds the file, so the recording copier also carries its requests out on disk.
  ASSERT_TRUE(SaveShortcutFile(list, path, &copier, true));
  ASSERT_EQ(copier.Requests.size(), 3);
  TFileShortcutDescrsList back;
  ASSERT_TRUE(LoadShortcutFile(back, path));
  ASSERT_EQ(back.size(), 1u);
  ASSERT_TRUE(back[0]->Owners);
  EXPECT_EQ(back[0]->Owners->value(0), QStringLiteral("A"));

  list.clear();
  // A missing file loads as an empty list, so deleting the file stores the same thing as writing
  // an empty one.
  ASSERT_TRUE(SaveShortcutFile(list, path, &copier, true));
  EXPECT_EQ(copier.Requests.last(), QStringLiteral("DEL ") + path);
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace uninstaller

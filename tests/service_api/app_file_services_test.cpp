// Application, registered-window, text and file-name services for models:
// the registered windows, text replacement with path macros, backup chains,
// file-name parts, full and stored paths, folders and files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "service_api/app_service_host.h"
#include "service_api/reg_win_list.h"
#include "service_api/zpx_model_api.h"
#include "tests/service_api/fake_app_service_host.h"

namespace {

// A text the program allocated, freed on leaving.
template <class TChar>
struct TOwnedText {
  // Null when the service gave no result. The wrapper owns the text, whatever the test does
  // afterwards.
  TChar* Text;
  explicit TOwnedText(TChar* text) : Text(text) {}
  ~TOwnedText() { zpxFree(Text); }
  // A copy would hold the same pointer and free it a second time.
  TOwnedText(const TOwnedText&) = delete;
  TOwnedText& operator=(const TOwnedText&) = delete;
  // Needed beside Str(), which gives an empty string for null as well and so cannot tell no result
  // from an empty one.
  bool Null() const { return Text == nullptr; }
  std::basic_string<TChar> Str() const { return Text ? Text : std::basic_string<TChar>(); }
};
using TOwnedA = TOwnedText<char>;
using TOwnedW = TOwnedText<ZPX_WCHAR>;

// Counts what the window list reports, and lets a test choose what the list is told about the
// program closing.
class TRecordingRegWinHost : public TRegWinListHost {
 public:
  // This body runs before the members are destroyed, so the list is emptied while this host is
  // still installed, and the next test starts without entries.
  ~TRecordingRegWinHost() override {
    RegWinList().Clear();
  }
  void RegWinListChanged() override { ++Changes; }
  void RegWinCaptionChanged(int32_t index) override { Captions.push_back(index); }
  void LastRegWinClosed() override { ++LastClosed; }
  bool ProgramClosing() override { return Closing; }
  bool Closing = false;
  int Changes = 0;
  int LastClosed = 0;
  std::vector<int32_t> Captions;
  // Declared last, so the counters above are ready before the host is installed and are still
  // there while it is being removed.
  TInstallScope<TRegWinListHost*> regWinListHostInstalled_{InstallRegWinListHost, this};
};

// Sets the model-library folder and the scheme file for one test.
class TFolderScope {
 public:
  // The folder is the file path up to and including its last slash: /data/s/a.zpx gives /data/s/.
  // For an empty path lastIndexOf returns -1, so the folder is empty too, and NoFile becomes 1.
  TFolderScope(const QString& dllFolder, const QString& schemeFile) {
    savedDll_ = ProgramFolders.ModelLibraries.GetUnicode();
    savedFile_ = SchemeFilePath.FileName.GetUnicode();
    savedFolder_ = SchemeFilePath.Folder.GetUnicode();
    savedNoFile_ = SchemeFilePath.NoFile;
    ProgramFolders.ModelLibraries.SetUnicode(dllFolder);
    SchemeFilePath.FileName.SetUnicode(schemeFile);
    SchemeFilePath.Folder.SetUnicode(schemeFile.left(schemeFile.lastIndexOf('/') + 1));
    SchemeFilePath.NoFile = schemeFile.isEmpty() ? 1 : 0;
  }
  // Restoring in the destructor also covers a test that returns early from a failed ASSERT.
  ~TFolderScope() {
    ProgramFolders.ModelLibraries.SetUnicode(savedDll_);
    SchemeFilePath.FileName.SetUnicode(savedFile_);
    SchemeFilePath.Folder.SetUnicode(savedFolder_);
    SchemeFilePath.NoFile = savedNoFile_;
  }
  TFolderScope(const TFolderScope&) = delete;
  TFolderScope& operator=(const TFolderScope&) = delete;

 private:
  QString savedDll_, savedFile_, savedFolder_;
  uint8_t savedNoFile_;
};

// True only when every byte was written. An existing file is replaced, and leaving the function
// closes it.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The marker text keeps a file that cannot be opened apart from an empty one.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(AppFileServices, ApplicationStateAndInstance) {
  // With no host installed the answer is 0, not a failure.
  EXPECT_EQ(zpxApplicationIsActive(), 0);
  {
    TFakeAppServiceHost host;
    host.Active = true;
    host.SchemeFolder = QStringLiteral("/home/u/Schemes/");
    EXPECT_EQ(zpxApplicationIsActive(), 1);
  }
  // The fake host is gone again here: the instance does not depend on it and stays the same from
  // call to call.
  void* instance = zpxGetAppInstance();
  EXPECT_NE(instance, nullptr);
  EXPECT_EQ(zpxGetAppInstance(), instance);
}

// Follows one list through registering, activating, renaming and removing, and then through
// removal while the program closes. The steps build on each other, so their order matters.
TEST(AppFileServices, RegisteredWindows) {
  TRecordingRegWinHost host;
  int first = 0, second = 0;
  QImage icon(16, 8, QImage::Format_ARGB32);
  icon.fill(Qt::red);
  EXPECT_EQ(zpxRegisterWindowA(&first, "First", &icon, nullptr, nullptr), 1);
  // A handle can be listed once, and a null handle not at all. Refused calls return 0 and report
  // no change, hence the two changes counted below for four calls.
  EXPECT_EQ(zpxRegisterWindowA(&first, "Again", nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(zpxRegisterWindowW(&second, u"Second", nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(zpxRegisterWindowA(nullptr, "None", nullptr, nullptr, nullptr), 0);
  // A reference to the live list, so the later checks see each change without fetching it again.
  const auto& entries = RegWinList().Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Caption, "First");
  EXPECT_EQ(entries[0].Icon.size(), QSize(16, 8));  // a copy of the image
  icon.fill(Qt::blue);
  EXPECT_EQ(entries[0].Icon.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_TRUE(entries[1].Icon.isNull());
  // The window registered last becomes the current one.
  EXPECT_EQ(RegWinList().Current(), 1);
  EXPECT_EQ(host.Changes, 2);
  zpxRegWinActivateNotify(&first);
  EXPECT_EQ(RegWinList().Current(), 0);
  zpxChangeRegWinTitleW(&second, u"Renamed");
  // A null title empties the caption and is still reported. Both title calls concern the second
  // window, so index 1 is recorded twice.
  zpxChangeRegWinTitleA(&second, nullptr);
  EXPECT_EQ(host.Captions, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(entries[1].Caption, "");
  // Removing renumbers; the last one gone is announced.
  zpxUnregisterWindow(&first);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(RegWinList().IndexOf(&second), 0);
  zpxUnregisterWindow(&first);  // not listed: nothing
  EXPECT_EQ(host.LastClosed, 0);
  zpxUnregisterWindow(&second);
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(host.LastClosed, 1);
  // While the program closes an entry only forgets its window.
  EXPECT_EQ(zpxRegisterWindowA(&first, "First", nullptr, nullptr, nullptr), 1);
  // From here on the entry stays in the list with a null handle and remains current. The change is
  // reported, but not as the last window closing.
  host.Closing = true;
  const int changesBefore = host.Changes;
  zpxUnregisterWindow(&first);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Handle, nullptr);
  EXPECT_EQ(RegWinList().Current(), 0);
  EXPECT_EQ(host.LastClosed, 1);  // not announced again
  EXPECT_EQ(host.Changes, changesBefore + 1);
}

TEST(AppFileServices, StringReplace) {
  // Old and new texts are paired by position. A null new text deletes the match, while a null old
  // text ends the list, so the pair c and 3 is never reached.
  const char* olds[] = {"ab", "X", nullptr, "c"};
  const char* news[] = {"1", nullptr, "unused", "3"};
  struct TCase {
    const char* Text;
    int32_t Count, Flags;
    const char* Result;  // null: no result
  };
  // First case: both ab become 1, X is deleted and c stays, which turns abXcab into 1c1. Count
  // limits the pairs used, and -1 takes them up to the null. Flag 2 ignores case; without it only
  // the last ab of ABxcab matches.
  const TCase cases[] = {
      {"abXcab", 4, 0, "1c1"},        // pairs end at the first null old text
      {"ABxcab", -1, 2, "1c1"},       // to the first null, ignoring case
      {"ABxcab", -1, 0, "ABxc1"},
      {"abXc", 1, 0, "1Xc"},
      {"abXc", 0, 0, "abXc"},
      {"ab", 1, 0, "1"},
      {"X", 2, 0, nullptr},           // an empty result
  };
  for (const TCase& c : cases) {
    TOwnedA out(zpxStringReplaceA(c.Text, olds, news, c.Count, c.Flags));
    if (!c.Result)
      EXPECT_TRUE(out.Null()) << c.Text;
    else
      EXPECT_EQ(out.Str(), c.Result) << c.Text << " " << c.Count;
  }
  EXPECT_EQ(zpxStringReplaceA(nullptr, olds, news, 1, 0), nullptr);
  // Without a list of old texts the result is still a new copy, to be freed like the others.
  TOwnedA unchanged(zpxStringReplaceA("abc", nullptr, news, 1, 0));
  EXPECT_EQ(unchanged.Str(), "abc");
  // An empty old text replaces nothing.
  const char* emptyOld[] = {""};
  const char* emptyNew[] = {"-"};
  TOwnedA same(zpxStringReplaceA("abc", emptyOld, emptyNew, 1, 0));
  EXPECT_EQ(same.Str(), "abc");
  const ZPX_WCHAR* oldsW[] = {u"ä"};
  // One character becomes two, so the result is longer than the input.
  const ZPX_WCHAR* newsW[] = {u"ae"};
  TOwnedW wide(zpxStringReplaceW(u"Bär", oldsW, newsW, 1, 0));
  EXPECT_EQ(wide.Str(), u"Baer");
}

TEST(AppFileServices, StringReplacePutsFoldersForPathMacros) {
  TFakeAppServiceHost host;
  host.Active = true;
  host.SchemeFolder = QStringLiteral("/home/u/Schemes/");
  {
    TFolderScope folders("/opt/zpx/Dll/", "/data/s/a.zpx");
    // Flag 1 turns the macros on. The folder goes in without its final slash, because the text
    // brings its own separator: /opt/zpx/Dll/ and \m.so give /opt/zpx/Dll\m.so. The backslashes
    // are left as they are.
    TOwnedA out(zpxStringReplaceA("$DLL$\\m.so;$SCHEME$\\x", nullptr, nullptr, 0, 1));
    EXPECT_EQ(out.Str(), "/opt/zpx/Dll\\m.so;/data/s\\x");
    TOwnedA kept(zpxStringReplaceA("$DLL$\\m.so", nullptr, nullptr, 0, 0));
    EXPECT_EQ(kept.Str(), "$DLL$\\m.so");
  }
  // The first scope has ended, so its folders are restored before these are set. With no scheme
  // file $SCHEME$ falls back to the host's scheme folder.
  TFolderScope noFile("/opt/zpx/Dll/", "");
  TOwnedA out(zpxStringReplaceA("$SCHEME$\\x", nullptr, nullptr, 0, 1));
  EXPECT_EQ(out.Str(), "/home/u/Schemes\\x");  // the default folder for schemes
}

TEST(AppFileServices, TransformFileName) {
  struct TCase {
    const char* Path;
    int32_t Kind;
    const char* Result;  // null: no result
  };
  // By kind: 0 folder with slash, 1 folder without it (the root keeps its slash), 2 extension with
  // dot, 3 file name, 4 extension exchanged, 5 slash added, 6 slash removed. Others give no
  // result. The dot in a.d/b belongs to the folder, so that path has no extension.
  const TCase cases[] = {
      {"a/b.txt", 0, "a/"},         {"a/b.txt", 1, "a"},         {"/b.txt", 1, "/"},
      {"b.txt", 0, nullptr},        {"a/b.txt", 2, ".txt"},      {"a.d/b", 2, nullptr},
      {"a/b.txt", 3, "b.txt"},      {"a/b.txt", 4, "a/b.dat"},   {"a/b", 4, "a/b.dat"},
      {"a/b", 5, "a/b/"},           {"a/b/", 5, "a/b/"},         {"a/b/", 6, "a/b"},
      {"a/b", 6, "a/b"},            {"a/b.txt", 7, nullptr},     {"a/b.txt", -1, nullptr},
  };
  for (const TCase& c : cases) {
    // Starts at -1 to show that the call itself writes 0 when there is no result.
    int32_t length = -1;
    TOwnedA out(zpxTransformFileNameA(c.Path, c.Kind, ".dat", &length));
    if (!c.Result) {
      EXPECT_TRUE(out.Null()) << c.Path << " " << c.Kind;
      EXPECT_EQ(length, 0);
    } else {
      EXPECT_EQ(out.Str(), c.Result) << c.Path << " " << c.Kind;
      EXPECT_EQ(length, int32_t(std::string(c.Result).size()));
    }
  }
  int32_t length = -1;
  EXPECT_EQ(zpxTransformFileNameA("", 3, nullptr, &length), nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(zpxTransformFileNameA(nullptr, 3, nullptr, nullptr), nullptr);
  TOwnedW wide(zpxTransformFileNameW(u"д/файл.txt", 3, nullptr, &length));
  EXPECT_EQ(wide.Str(), u"файл.txt");
  // The same name would take 12 bytes in UTF-8, as each of its four Cyrillic letters needs two.
  EXPECT_EQ(length, 8);  // characters, not bytes
}

TEST(AppFileServices, ShiftingABackupChain) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString base = dir.path() + "/data";
  ASSERT_TRUE(WriteFile(base + ".zpx", "file"));
  ASSERT_TRUE(WriteFile(base + ".bak", "copy0"));
  ASSERT_TRUE(WriteFile(base + ".bak01", "copy1"));
  const std::string file = (base + ".zpx").toStdString();
  // Three copies are kept: .bak is the newest, then .bak01 and .bak02. The file itself is moved,
  // not copied, so its own name is free afterwards.
  EXPECT_EQ(zpxShiftBakFileChainA(file.c_str(), 3, ".bak"), 1);
  EXPECT_FALSE(QFile::exists(base + ".zpx"));
  EXPECT_EQ(ReadFile(base + ".bak"), "file");
  EXPECT_EQ(ReadFile(base + ".bak01"), "copy0");
  EXPECT_EQ(ReadFile(base + ".bak02"), "copy1");
  // Again with one copy more than kept: the oldest is lost.
  ASSERT_TRUE(WriteFile(base + ".zpx", "newer"));
  // Blanks around the extension and a missing dot make no difference. Now newer, file and copy0
  // fill the three places and copy1 drops out. The UTF-16 pointer belongs to a temporary string
  // that lives only until this expression ends, so it is passed directly.
  EXPECT_EQ(zpxShiftBakFileChainW(reinterpret_cast<const ZPX_WCHAR*>((base + ".zpx").utf16()), 3,
                                  u" bak "),
            1);
  EXPECT_EQ(ReadFile(base + ".bak"), "newer");
  EXPECT_EQ(ReadFile(base + ".bak01"), "file");
  EXPECT_EQ(ReadFile(base + ".bak02"), "copy0");
  EXPECT_FALSE(QFile::exists(base + ".bak03"));
  // Nothing is touched without copies or names.
  ASSERT_TRUE(WriteFile(base + ".zpx", "kept"));
  EXPECT_EQ(zpxShiftBakFileChainA(file.c_str(), 0, "bak"), 0);
  EXPECT_EQ(zpxShiftBakFileChainA(nullptr, 3, "bak"), 0);
  EXPECT_EQ(zpxShiftBakFileChainA(file.c_str(), 3, nullptr), 0);
  EXPECT_EQ(ReadFile(base + ".zpx"), "kept");
}

TEST(AppFileServices, FullAndStoredPaths) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString root = dir.path() + "/";
  // The folders really exist; the files m.so and x.txt are never created, so the path services
  // must work without them.
  ASSERT_TRUE(QDir().mkpath(root + "Dll"));
  ASSERT_TRUE(QDir().mkpath(root + "base/sub"));
  TFolderScope folders(root + "Dll/", root + "base/s.zpx");
  const std::string dll = (root + "Dll/m.so").toStdString();
  const std::string inBase = (root + "base/sub/x.txt").toStdString();
  const std::string base = (root + "base/").toStdString();

  int32_t length = -1;
  // Unlike plain text replacement, this also turns the backslash into a slash, giving a path that
  // can be opened.
  TOwnedA full(zpxGetFullFilePathA("$DLL$\\m.so", nullptr, &length));
  EXPECT_EQ(full.Str(), dll);
  EXPECT_EQ(length, int32_t(dll.size()));
  TOwnedA joined(zpxGetFullFilePathA("sub/x.txt", base.c_str(), nullptr));
  EXPECT_EQ(joined.Str(), inBase);
  TOwnedA emptyFull(zpxGetFullFilePathA("", base.c_str(), &length));
  EXPECT_FALSE(emptyFull.Null());  // allocated also when empty
  // Only a null path gives a null result, and the length is then set to 0.
  EXPECT_EQ(zpxGetFullFilePathA(nullptr, nullptr, &length), nullptr);
  EXPECT_EQ(length, 0);

  // The way back: a path in the library folder is stored with the macro and a backslash, even
  // though no base is given.
  TOwnedA macro(zpxGetRelFilePathA(dll.c_str(), "", nullptr));
  EXPECT_EQ(macro.Str(), "$DLL$\\m.so");
  // With an empty base the path is never made relative.
  TOwnedA notRelative(zpxGetRelFilePathA(inBase.c_str(), "", nullptr));
  EXPECT_NE(notRelative.Str(), "sub\\x.txt");
  EXPECT_NE(notRelative.Str().find("base"), std::string::npos);
  TOwnedA relative(zpxGetRelFilePathA(inBase.c_str(), base.c_str(), &length));
  EXPECT_EQ(relative.Str(), "sub\\x.txt");
  // Three characters for sub, one for the backslash and five for x.txt.
  EXPECT_EQ(length, 9);
  TOwnedW wide(zpxGetRelFilePathW(reinterpret_cast<const ZPX_WCHAR*>(QString::fromStdString(dll).utf16()),
                                  u"", &length));
  EXPECT_EQ(wide.Str(), u"$DLL$\\m.so");
  EXPECT_EQ(zpxGetRelFilePathA(nullptr, "", nullptr), nullptr);
}

TEST(AppFileServices, FoldersAndFiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string root = dir.path().toStdString() + "/";
  EXPECT_EQ(zpxForceDirectoriesA((root + "a/b/c").c_str(), 0), 1);
  EXPECT_TRUE(QDir(QString::fromStdString(root + "a/b/c")).exists());
  // With 1 the last part counts as a file name: d/e is created, file.txt is not.
  EXPECT_EQ(zpxForceDirectoriesA((root + "d/e/file.txt").c_str(), 1), 1);
  EXPECT_TRUE(QDir(QString::fromStdString(root + "d/e")).exists());
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(root + "d/e/file.txt")));
  EXPECT_EQ(zpxForceDirectoriesA("", 0), 0);
  EXPECT_EQ(zpxForceDirectoriesW(nullptr, 0), 0);

  ASSERT_TRUE(WriteFile(QString::fromStdString(root + "d/e/there.txt"), "x"));
  // Any non-null start value will do, as it is never read through. It makes a pointer the call
  // leaves untouched show up, above all in the missing case below, where null is expected.
  char* found = reinterpret_cast<char*>(1);
  int32_t length = -1;
  // The relative name is looked up under the folder in the second argument, and the full path
  // found comes back as a text the caller must free.
  EXPECT_EQ(zpxFileExistsA("e/there.txt", (root + "d/").c_str(), &found, &length), 1);
  TOwnedA owned(found);
  EXPECT_EQ(owned.Str(), root + "d/e/there.txt");
  EXPECT_EQ(length, int32_t(owned.Str().size()));
  char* missing = reinterpret_cast<char*>(1);
  EXPECT_EQ(zpxFileExistsA((root + "d/e/none.txt").c_str(), nullptr, &missing, &length), 0);
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(length, 0);
  // A folder is no file.
  EXPECT_EQ(zpxFileExistsA((root + "d/e").c_str(), nullptr, nullptr, nullptr), 0);
  ZPX_WCHAR* wide = nullptr;
  const QString widePath = QString::fromStdString(root + "d/e/there.txt");
  // The length pointer may be null here, and in the folder check above the result pointer as well.
  EXPECT_EQ(zpxFileExistsW(reinterpret_cast<const ZPX_WCHAR*>(widePath.utf16()), nullptr, &wide,
                           nullptr),
            1);
  TOwnedW ownedW(wide);
  EXPECT_EQ(QString::fromUtf16(ownedW.Text), widePath);
}

// The settings and parameter files of the two tools, which any program or
// hand may have written: Lexigrid's own settings file (window geometry,
// panel switches, last folder) and its font replacement from the shared
// "Zpx.ini"; the uninstaller's installation file "Install/ZpxInst.dat", its
// "Language.ini", the updater's "ZpxGet.ini", the font replacement, the
// path constants file and the installation's platform files.
//
// Every file lies in a fresh folder per input (mkdtemp) laid out as an
// installation, removed afterwards. The installation file is taken as the
// input gives it, except that it is made portable (its user folder then
// lies inside the installation) and its path constants file is the one
// given here: the tool writes "Language.ini" and "ZpxGet.ini" into the user
// folder, which must not lie anywhere else.
//
// Checks (read -> write -> read): each tool's settings file is loaded,
// written and loaded again to the same text, and writing that writes the
// same bytes; Lexigrid's window settings written into the file it read come
// back as they were; the uninstaller's parameters, after it wrote the
// updater's settings back, load again to the same values, and writing them
// again gives the same file; the user and temporary folders lie inside the
// installation; the font qualities are ones the tools define.
//
// Input: a mode byte (bit 0: Lexigrid, else the uninstaller; bit 1: the
// window is maximised rather than normal), then the files, each as a
// two-byte length and its bytes: for Lexigrid its settings file and
// "Zpx.ini"; for the uninstaller "ZpxInst.dat", "Language.ini",
// "ZpxGet.ini", "Zpx.ini", the path constants and the platform names (one
// per line).

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <string>

#include "fuzz_support.h"
#include "tools/lexigrid/font_replacement_settings.h"
#include "tools/lexigrid/utf8_mem_ini_file.h"
#include "tools/lexigrid/window_settings.h"
#include "tools/uninstaller/font_replacement.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/param_loading.h"
#include "tools/uninstaller/utf8_mem_ini_file.h"

namespace {

std::string Sized(TFuzzInput& in) {
  const size_t length = in.Byte() | (size_t{in.Byte()} << 8);
  return in.Bytes(length);
}

// --- Lexigrid ---

void CheckLexigrid(TFuzzInput& in, const QString& folder, bool maximised) {
  const QString path = FuzzWriteFile(QStringLiteral("Lexigrid.ini"), Sized(in));
  QDir().rename(path, folder + QStringLiteral("Lexigrid.ini"));
  const QString own = folder + QStringLiteral("Lexigrid.ini");
  lexigrid::TUTF8MemIniFile first;
  FUZZ_CHECK(first.LoadFromFile(own));
  first.FileName = folder + QStringLiteral("written.ini");
  FUZZ_CHECK(first.UpdateFile());
  lexigrid::TUTF8MemIniFile second;
  FUZZ_CHECK(second.LoadFromFile(first.FileName));
  FuzzCheckRewrite(first.Text().toStdString(), second.Text().toStdString(), "Lexigrid settings text");
  second.FileName = folder + QStringLiteral("again.ini");
  FUZZ_CHECK(second.UpdateFile());
  FuzzCheckRewrite(FuzzReadFile(first.FileName), FuzzReadFile(second.FileName), "Lexigrid settings file");

  // The window's settings as the program keeps them: read at start,
  // written into the same file at the end.
  lexigrid::TWindowSettings read;
  lexigrid::ReadWindowSettings(first, read);
  lexigrid::WriteWindowSettings(first, read,
                                maximised ? lexigrid::TWindowShowState::Maximized : lexigrid::TWindowShowState::Normal);
  FUZZ_CHECK(first.UpdateFile());
  lexigrid::TUTF8MemIniFile reloaded;
  FUZZ_CHECK(reloaded.LoadFromFile(first.FileName));
  lexigrid::TWindowSettings back = read;
  back.Max = !maximised;
  lexigrid::ReadWindowSettings(reloaded, back);
  FUZZ_CHECK(back.Max == maximised);
  FUZZ_CHECK(back.ColParams == read.ColParams && back.Info == read.Info && back.LastDir == read.LastDir);
  if (!maximised)
    FUZZ_CHECK(back.Left == read.Left && back.Top == read.Top && back.Width == read.Width &&
               back.Height == read.Height);

  const QString fonts = folder + QStringLiteral("Zpx.ini");
  QDir().rename(FuzzWriteFile(QStringLiteral("Zpx.ini"), Sized(in)), fonts);
  lexigrid::FontReplacement = lexigrid::TFontReplacementSettings();
  lexigrid::ReadFontReplacementSettings(fonts);
  FUZZ_CHECK(lexigrid::FontReplacement.FontQuality <= 6);
}

// --- The uninstaller ---

struct TLoaded {
  bool Ok = false;
  uninstaller::TGlobalParams Params;
  uninstaller::TGlobalSettings Settings;
};

TLoaded Load(const QString& program) {
  uninstaller::GlobalParams = uninstaller::TGlobalParams();
  uninstaller::GlobalSettings = uninstaller::TGlobalSettings();
  uninstaller::FontReplacement = uninstaller::TFontReplacementState();
  TLoaded loaded;
  loaded.Ok = uninstaller::LoadGlobalParams(program);
  loaded.Params = uninstaller::GlobalParams;
  loaded.Settings = uninstaller::GlobalSettings;
  FUZZ_CHECK(static_cast<int>(uninstaller::FontReplacement.Quality) <= 6);
  return loaded;
}

// What the updater's settings file holds.
bool SameUpdaterSettings(const TLoaded& a, const TLoaded& b) {
  const auto& p = a.Params;
  const auto& q = b.Params;
  const auto& s = a.Settings;
  const auto& t = b.Settings;
  return s.CreatePackages == t.CreatePackages && s.ElevatedCopierStartMessage == t.ElevatedCopierStartMessage &&
         s.ShowAntivirusWarning == t.ShowAntivirusWarning && s.DefaultCheckURL == t.DefaultCheckURL &&
         s.CheckOnStart == t.CheckOnStart && s.InstallOnStart == t.InstallOnStart &&
         s.ExitOnSuccessfulUpdate == t.ExitOnSuccessfulUpdate && s.InstallUpdates == t.InstallUpdates &&
         s.ManualUpdateDir == t.ManualUpdateDir && p.AllowAllPlatforms == q.AllowAllPlatforms &&
         p.NeverInstallNew == q.NeverInstallNew && p.DesktopShortcuts == q.DesktopShortcuts &&
         p.MenuShortcuts == q.MenuShortcuts && p.MakeUndo == q.MakeUndo && p.PackUndo == q.PackUndo &&
         p.UndoMaxSizeMb == q.UndoMaxSizeMb && p.UndoMinCount == q.UndoMinCount &&
         p.UndoMaxCount == q.UndoMaxCount && p.Language == q.Language && p.Platforms == q.Platforms &&
         p.UserDir == q.UserDir && p.TempDir == q.TempDir;
}

void Place(const QString& path, const std::string& bytes) {
  QDir().mkpath(path.left(path.lastIndexOf(u'/')));
  QDir().rename(FuzzWriteFile(QStringLiteral("placed"), bytes), path);
}

void CheckUninstaller(TFuzzInput& in, const QString& folder) {
  const QString install = folder + QStringLiteral("inst/");
  const QString user = install + QStringLiteral("UserData/");
  const QString program = install + QStringLiteral("ZpxDelete");
  Place(program, "#!/bin/false\n");

  // The installation file as given, made portable, with our constants file.
  const QString given = FuzzWriteFile(QStringLiteral("ZpxInst.dat"), Sized(in));
  {
    uninstaller::TUTF8MemIniFile ini;
    FUZZ_CHECK(ini.LoadFromFile(given));
    ini.WriteString(QStringLiteral("Install"), QStringLiteral("Portable"), QStringLiteral("1"));
    ini.WriteString(QStringLiteral("Install"), QStringLiteral("WinTemp"), QStringLiteral("0"));
    ini.WriteString(QStringLiteral("Install"), QStringLiteral("PathConsts"), install + QStringLiteral("consts.txt"));
    ini.FileName = install + QStringLiteral("Install/ZpxInst.dat");
    FUZZ_CHECK(ini.UpdateFile());
    // The settings file itself: read -> write -> read.
    uninstaller::TUTF8MemIniFile again;
    FUZZ_CHECK(again.LoadFromFile(ini.FileName));
    again.FileName = folder + QStringLiteral("ZpxInst.again");
    FUZZ_CHECK(again.UpdateFile());
    FuzzCheckRewrite(FuzzReadFile(ini.FileName), FuzzReadFile(again.FileName), "uninstaller settings file");
  }
  Place(user + QStringLiteral("Language.ini"), Sized(in));
  Place(user + QStringLiteral("ZpxGet.ini"), Sized(in));
  Place(user + QStringLiteral("Zpx.ini"), Sized(in));
  Place(install + QStringLiteral("consts.txt"), Sized(in));
  const QString platforms = QString::fromUtf8(Sized(in).c_str());
  QDir().mkpath(user + QStringLiteral("Install"));
  for (QString name : platforms.split(u'\n', Qt::SkipEmptyParts)) {
    name.replace(u'/', u'_');
    if (name == QStringLiteral(".") || name == QStringLiteral("..")) continue;
    Place(user + QStringLiteral("Install/") + name.left(40) + QStringLiteral(".platform"), "");
  }

  const TLoaded first = Load(program);
  const QString userDir = first.Params.UserDir;
  FUZZ_CHECK(first.Params.InstallDir == install);
  FUZZ_CHECK(userDir == user);
  FUZZ_CHECK(first.Params.TempDir.startsWith(user));
  FUZZ_CHECK(!first.Params.Platforms.isEmpty());
  // Once loaded, the language is chosen: a second start asks nothing.
  uninstaller::SaveUpdaterSettings();
  const std::string written = FuzzReadFile(user + QStringLiteral("ZpxGet.ini"));
  const TLoaded second = Load(program);
  FUZZ_CHECK(second.Ok == first.Ok);
  FUZZ_CHECK(SameUpdaterSettings(first, second));
  uninstaller::SaveUpdaterSettings();
  FuzzCheckRewrite(written, FuzzReadFile(user + QStringLiteral("ZpxGet.ini")), "updater settings");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const std::string made = FuzzMakeInputFolder("tools-");
  const QString folder = QFile::decodeName(made.c_str()) + u'/';
  const size_t heapBefore = FuzzHeapInUse();
  if (mode & 1)
    CheckLexigrid(in, folder, (mode & 2) != 0);
  else
    CheckUninstaller(in, folder);
  const size_t heapAfter = FuzzHeapInUse();
  FUZZ_CHECK(heapAfter <= heapBefore || heapAfter - heapBefore < size * 8 + (1u << 20));
  FuzzRemoveFolder(made);
  return 0;
}

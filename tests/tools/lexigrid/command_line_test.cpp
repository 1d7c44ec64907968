#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include "tools/lexigrid/command_line.h"
#include "tools/lexigrid/utf8_mem_ini_file.h"
#include "tools/lexigrid/window_settings.h"

namespace lexigrid {
namespace {

class CommandLineTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.path() + "/" + name; }
  TCommandLine Run(QStringList words) {
    for (QString& word : words) word.replace("%D", dir_.path());
    words.prepend("Lexigrid");
    return ProcessCommandLine(words);
  }
  QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
  }
  QTemporaryDir dir_;
};

TEST_F(CommandLineTest, FindsTheFileToOpen) {
  const struct {
    QStringList words;
    QString file;
    bool warn;
  } cases[] = {
      {{"a.mit"}, "a.mit", false},
      {{"genwarn"}, "genwarn", false},
      {{"reportversion"}, "reportversion", false},
      {{"load", "a.mit", "genwarn"}, "a.mit", true},
      {{"LOAD", "a.mit", "GenWarn"}, "a.mit", true},
      {{"load", "reportversion"}, "reportversion", false},
      {{"x", "load"}, "", false},
      {{"load", "a", "load", "b"}, "b", false},
      {{}, "", false},
  };
  for (const auto& c : cases) {
    const TCommandLine line = Run(c.words);
    EXPECT_EQ(line.FileName, c.file) << c.words.join(' ').toStdString();
    EXPECT_EQ(line.GenerationWarning, c.warn) << c.words.join(' ').toStdString();
  }
}

TEST_F(CommandLineTest, WritesTheVersionReportAndStartsAsUsual) {
  const QByteArray version("\x22\x32\x2E\x30\x2E\x31\x22\x2C\x30\x0A", 10);
  EXPECT_EQ(VersionLine(2, 0, 1), version);
  TCommandLine line = Run({"reportversion", "%D/v.txt"});
  EXPECT_EQ(line.FileName, "");
  EXPECT_EQ(Read(Path("v.txt")), version);
  line = Run({"REPORTVERSION", "%D/w.txt", "LOAD", "b.mit"});
  EXPECT_EQ(line.FileName, "b.mit");
  EXPECT_EQ(Read(Path("w.txt")), version);
}

TEST_F(CommandLineTest, TheVersionReportNeverGoesThroughALink) {
  ASSERT_TRUE(QDir().mkpath(Path("outside")));
  {
    QFile file(Path("outside/v.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the user's own");
  }
  ASSERT_TRUE(QFile::link(Path("outside"), Path("linked")));
  ASSERT_TRUE(QFile::link(Path("outside/v.txt"), Path("v.txt")));
  if (::geteuid() == 0) {
    // The administrator's links are followed as the system's own.
    ASSERT_EQ(::lchown(Path("linked").toLocal8Bit().constData(), 65534, 65534), 0);
    ASSERT_EQ(::lchown(Path("v.txt").toLocal8Bit().constData(), 65534, 65534), 0);
  }
  Run({"reportversion", "%D/linked/v.txt"});
  EXPECT_EQ(Read(Path("outside/v.txt")), "the user's own");
  Run({"reportversion", "%D/v.txt"});
  EXPECT_FALSE(QFileInfo(Path("v.txt")).isSymLink());
  EXPECT_EQ(Read(Path("v.txt")).size(), 10);
  EXPECT_EQ(Read(Path("outside/v.txt")), "the user's own");
}

TEST_F(CommandLineTest, AVersionFileNamedLoadOpensNothing) {
  const QString old = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  const TCommandLine line = Run({"reportversion", "load"});
  QDir::setCurrent(old);
  EXPECT_EQ(line.FileName, "");
  EXPECT_EQ(Read(Path("load")).size(), 10);
}

TEST_F(CommandLineTest, AnUnwritableVersionFileIsLeftAloneSilently) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only folders";
  ASSERT_TRUE(QDir().mkdir(Path("ro")));
  {
    QFile file(Path("ro/v.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
  }
  QFile::setPermissions(Path("ro"), QFile::ReadOwner | QFile::ExeOwner);
  Run({"reportversion", "%D/ro/v.txt"});
  QFile::setPermissions(Path("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(Read(Path("ro/v.txt")), "old");
}

TEST(WindowSettings, ReadsPresentKeysAndKeepsTheRest) {
  TUTF8MemIniFile ini;
  ini.WriteString("Window", "Left", "10");
  ini.WriteString("Window", "Width", "abc");
  ini.WriteString("Window", "Max", "x");
  ini.WriteString("Data", "LastDir", "/data/");
  TWindowSettings settings;
  settings.Top = 7;
  settings.Height = 300;
  settings.Info = true;
  ReadWindowSettings(ini, settings);
  EXPECT_EQ(settings.Left, 10);
  EXPECT_EQ(settings.Top, 7);
  EXPECT_EQ(settings.Width, 0);
  EXPECT_EQ(settings.Height, 300);
  EXPECT_FALSE(settings.Max);
  EXPECT_TRUE(settings.Info);
  EXPECT_EQ(settings.LastDir, "/data/");
}

TEST(WindowSettings, WritesGeometryOnlyInTheNormalState) {
  TWindowSettings settings{1, 2, 3, 4, false, true, false, "/d/"};
  TUTF8MemIniFile normal;
  WriteWindowSettings(normal, settings, TWindowShowState::Normal);
  EXPECT_EQ(normal.Text(),
            "[Window]\r\nLeft=1\r\nTop=2\r\nWidth=3\r\nHeight=4\r\nMax=0\r\nColParams=1\r\nInfo=0\r\n\r\n"
            "[Data]\r\nLastDir=/d/\r\n\r\n");
  TUTF8MemIniFile maximised;
  maximised.WriteString("Window", "Left", "50");
  WriteWindowSettings(maximised, settings, TWindowShowState::Maximized);
  EXPECT_EQ(maximised.ReadString("Window", "Max", ""), "1");
  EXPECT_EQ(maximised.ReadString("Window", "Left", ""), "50");
  TUTF8MemIniFile minimised;
  minimised.WriteString("Window", "Max", "1");
  WriteWindowSettings(minimised, settings, TWindowShowState::Minimized);
  EXPECT_EQ(minimised.ReadString("Window", "Max", ""), "1");
  EXPECT_FALSE(minimised.ReadString("Window", "Left", "none") != "none");
}

}  // namespace
}  // namespace lexigrid

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sys/stat.h>

#include <cstdio>

#include "foundation/strings_with_ids.h"
#include "foundation/utf8_ini_file.h"
#include "platform/native_file_names.h"
#include "remote/session_folders.h"
#include "remote/session_text.h"
#include "remote/session_viewport.h"
#include "remote/view_port.h"
#include "service_api/remote_controller.h"
#include "session_fixture.h"
#include "tests/common/non_regular_files.h"

namespace {

using Session = SessionFixture;

TEST(SessionFolders, MacrosAreReplacedOnceEachAndBareNamesGoIntoTheBase) {
  TSessionFolders folders;
  folders.SessionDir = QStringLiteral("/s");
  folders.Images = QStringLiteral("/img");
  struct Case {
    const char* Text;
    const char* Base;
    bool Strip;
    const char* Expected;
  };
  const Case cases[] = {
      {"$SESSIONDIR$", "/s", true, "/s"},
      {"$sessiondir$/in", "/s", true, "/s/in"},
      // Only the first occurrence: the second stays as written.
      {"$SESSIONDIR$/$SESSIONDIR$", "/s", true, "/s/$SESSIONDIR$"},
      {"inbox", "/s", true, "/s/inbox"},
      {"/abs/path/", "/s", true, "/abs/path"},
      {"/abs/path/", "/s", false, "/abs/path/"},
      {"rel\\sub", "/s", true, "rel/sub"},  // a folder part, relative: unchanged
      {"pic.bmp", "/img", false, "/img/pic.bmp"},
      {"$IMAGES$\\pic.bmp", "/x", false, "/img/pic.bmp"},
      {"$INBOX$/x", "/s", true, "/x"},  // a folder not set yet is empty
      {"", "/s", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ExpandSessionFolderMacros(QString::fromUtf8(c.Text), QString::fromUtf8(c.Base),
                                        c.Strip, folders),
              QString::fromUtf8(c.Expected));
  }
}

TEST(SessionFolders, DefaultIdAndPathsInsideAFolder) {
  EXPECT_EQ(DefaultSessionId(QStringLiteral("/s/Job_a.ini")), QStringLiteral("Job"));
  EXPECT_EQ(DefaultSessionId(QStringLiteral("/s/Plain.ini")), QStringLiteral("Plain"));
  EXPECT_EQ(DefaultSessionId(QStringLiteral("/s/_x.ini")), QString());
  const QString r = QStringLiteral("/s/results");
  EXPECT_EQ(SessionPathInside(QStringLiteral("a.res"), r, r), QStringLiteral("/s/results/a.res"));
  EXPECT_EQ(SessionPathInside(QStringLiteral("/s/results/b.res"), r, r), QStringLiteral("/s/results/b.res"));
  EXPECT_EQ(SessionPathInside(QStringLiteral("sub\\c.res"), r, r), QStringLiteral("/s/results/sub/c.res"));
  EXPECT_TRUE(SessionPathInside(QStringLiteral("../a.res"), r, r).isEmpty());
  EXPECT_TRUE(SessionPathInside(QStringLiteral("/etc/passwd"), r, r).isEmpty());
  EXPECT_TRUE(SessionPathInside(QStringLiteral("/s/resultsX/a"), r, r).isEmpty());
  EXPECT_TRUE(SessionPathInside(QStringLiteral("."), r, r).isEmpty());
}

TEST(SessionCommands, CodesFromNamesAndNumbers) {
  struct Case {
    const char* Text;
    int32_t Code;
  };
  const Case cases[] = {{" draw ", 3}, {"DRAW", 3}, {"3", 3},       {"3abc", 3},  {"drawing", 0},
                        {"", 0},       {"-1", -1},  {"25", 25},     {"quit", 1},  {"nop", 0},
                        {"GetMode", 18}, {"mousedblclick", 17}, {"99999999999", 2147483647}};
  for (const Case& c : cases) EXPECT_EQ(SessionCommandCode(c.Text), c.Code) << c.Text;
}

TEST(SessionText, SplitAndJoin) {
  std::vector<std::string> items{"old"};
  EXPECT_EQ(SplitSessionText("a,b,c", false, &items, 1), "b\nc");
  EXPECT_EQ(items, std::vector<std::string>{"a"});
  EXPECT_EQ(SplitSessionText("a%20b \"c,d\",e", false, nullptr, 0), "a b\nc,d\ne");
  EXPECT_EQ(SplitSessionText("x", false, &items, 3), "");
  EXPECT_EQ(items, std::vector<std::string>{"x"});
  items = {"kept"};
  EXPECT_EQ(SplitSessionText("", false, &items, 1), "");
  EXPECT_EQ(items, std::vector<std::string>{"kept"});
  const std::string joined = JoinSessionText("x y\r\nz", false);
  EXPECT_EQ(joined, "x%20y,z");
  EXPECT_EQ(SplitSessionText(joined, false, nullptr, 0), "x y\nz");
  EXPECT_EQ(JoinSessionText("one,two", false), "one%2Ctwo");
}

TEST(SessionText, FileNamesKeepTheirBytes) {
  // The name's bytes, its value in the file, and whether a read gives the
  // bytes back (a hand-written value may hold a '%' of its own).
  struct Case {
    QByteArray Bytes;
    const char* Value;
  };
  const Case cases[] = {
      {"/s/plain.txt", "/s/plain.txt"},
      {"/s/caf\xe9.txt", "/s/caf%E9.txt"},
      {"/s/\xff\x80", "/s/%FF%80"},
      {"/s/\xd1\x84\xd0", "/s/\xd1\x84%D0"},  // UTF-8 stays, a cut sequence does not
      {"/s/50%/x", "/s/50%25/x"},
      {"/s/%E9", "/s/%25E9"},
  };
  for (const Case& c : cases) {
    const QString value = SessionFileNameValue(FileNameFromNative(c.Bytes));
    EXPECT_EQ(value.toUtf8(), QByteArray(c.Value)) << c.Value;
    EXPECT_EQ(NativeFileName(SessionFileNameFromValue(value)), c.Bytes) << c.Value;
  }
  // A value written by hand: a '%' without two digits stays.
  EXPECT_EQ(NativeFileName(SessionFileNameFromValue(QStringLiteral("/s/50%/a%e9%4"))), QByteArray("/s/50%/a\xe9%4"));
}

TEST_F(Session, ASessionFileWithoutKeysUsesItsOwnFolderEverywhere) {
  Begin("[Session]\r\n");
  const QString s = QFileInfo(Path("Job_a.ini")).absolutePath();
  EXPECT_EQ(session_->Id, QStringLiteral("Job"));
  EXPECT_EQ(session_->Folders.Inbox, s);
  EXPECT_EQ(session_->Folders.Schemes, s);
  EXPECT_EQ(session_->Folders.Results, s);
  EXPECT_EQ(session_->Folders.Images, s);
  EXPECT_EQ(session_->ProgressFile, s + QStringLiteral("/Job.prg"));
  EXPECT_EQ(session_->MaxResults, 100);
  EXPECT_TRUE(host_.Locked);
  EXPECT_EQ(host_.Interval, 0);
  EXPECT_EQ(host_.CalcModeEntered, 1);
  EXPECT_TRUE(host_.Loaded.empty());

  Command(QStringLiteral("Job_7.cmd"), "[Command]\r\nCmd=getmode\r\n");
  Process({QStringLiteral("Job_7.cmd")});
  EXPECT_FALSE(QFile::exists(s + QStringLiteral("/Job_7.cmd")));
  EXPECT_TRUE(QFile::exists(s + QStringLiteral("/Job_7.res")));
}

TEST_F(Session, FoldersSubfoldersAndStartSettings) {
  Write(Path("scheme.txt"), "x");
  Begin("[Session]\r\nId=Lab\r\nInboxDir=in\r\nInboxSub=1\r\nResultsDir=$INBOX$\\..\\out\r\n"
        "ImagesDir=$SESSIONDIR$/img/\r\nImagesSub=1\r\nMaxResults=7\r\nCmdExt=job\r\nResExt=ans\r\n"
        "ProgrDelay=3\r\nControllerName=Ctl\r\n"
        "[GlobalStrings]\r\nId12=a%20b,c\r\nS-3=x\r\n"
        "[Scheme]\r\nFile=" + Path("scheme.txt").toUtf8() + "\r\n");
  const QString s = QFileInfo(Path("Job_a.ini")).absolutePath();
  EXPECT_EQ(session_->Id, QStringLiteral("Lab"));
  EXPECT_EQ(session_->Folders.Inbox, s + QStringLiteral("/in/Lab"));
  EXPECT_EQ(session_->Folders.Results, s + QStringLiteral("/in/Lab/../out"));
  EXPECT_EQ(session_->Folders.Images, s + QStringLiteral("/img/Lab"));
  EXPECT_EQ(session_->MaxResults, 7);
  EXPECT_EQ(session_->CommandExtension, QStringLiteral("job"));
  EXPECT_EQ(host_.Interval, 3000);
  EXPECT_EQ(host_.Controller, "Ctl");
  EXPECT_EQ(RemoteControlStrings().TextById(12), "a b\nc");
  EXPECT_EQ(RemoteControlStrings().TextById(-3), "x");
  ASSERT_EQ(host_.Loaded.size(), 1u);
  EXPECT_EQ(host_.Loaded[0], Path("scheme.txt"));
}

TEST_F(Session, AMissingSessionFileIsRefused) {
  session_->SessionFile = Path("none.ini");
  EXPECT_FALSE(session_->ReadSessionFile());
  session_->SessionFile.clear();
  EXPECT_FALSE(session_->ReadSessionFile());
  EXPECT_EQ(host_.CalcModeEntered, 0);
}

// A session file that is a named pipe (an open that waits would wait for a
// writer for ever), a device, a socket, a folder or unreadable is refused
// at once, and the failure names it and says why.
TEST_F(Session, ASessionFileThatIsNoRegularFileIsRefusedWithItsReason) {
  special_files::TSpecialEntries entries(dir_.path(), "[Session]\r\n");
  for (const special_files::TEntryCase& c : entries.Cases()) {
    SCOPED_TRACE(c.Kind);
    if (special_files::Skipped(c)) continue;
    session_->SessionFile = c.Path;
    EXPECT_EQ(session_->ReadSessionFile(), c.Regular);
    if (c.Regular) continue;
    EXPECT_TRUE(session_->StartFailure.startsWith(c.Path + QStringLiteral(": ")))
        << session_->StartFailure.toStdString();
    EXPECT_TRUE(session_->StartFailure.contains(QString::fromUtf8(c.English)))
        << session_->StartFailure.toStdString();
  }
  EXPECT_EQ(host_.CalcModeEntered, 1) << "only the regular file started";
}

// An inbox that cannot be made (a file stands where a parent folder should
// be) or that is a file cannot receive a command file: the start fails and
// says why instead of waiting for ever. A missing inbox whose parent exists
// is made.
TEST_F(Session, AnInboxThatCannotBeMadeOrIsNoFolderFailsTheStartWithItsReason) {
  Write(Path("plain.txt"), "a file");
  struct Case {
    const char* InboxDir;
    bool Starts;
    const char* Failure;
  };
  const Case cases[] = {
      {"plain.txt", false, " is no folder"},
      {"plain.txt/inbox", false, " does not exist and cannot be made"},
      {"made/inbox", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.InboxDir);
    // Full paths: a relative one with a folder part is the working folder's.
    Begin(QByteArray("[Session]\r\nInboxDir=") + Path(QString::fromUtf8(c.InboxDir)).toUtf8() +
          "\r\nResultsDir=" + Path(QStringLiteral("out")).toUtf8() + "\r\n");
    EXPECT_EQ(session_->StartSessionWatch(), c.Starts);
    EXPECT_EQ(session_->WatchRunning(), c.Starts);
    if (c.Starts) {
      EXPECT_TRUE(QFileInfo(session_->Folders.Inbox).isDir());
      session_->StopSessionWatch();
      continue;
    }
    EXPECT_EQ(session_->StartFailure,
              QStringLiteral("the inbox ") + session_->Folders.Inbox + QString::fromUtf8(c.Failure));
  }
}

// A command file in the inbox that is a named pipe is passed over without
// being opened; the regular command beside it runs.
TEST_F(Session, ACommandFileThatIsANamedPipeIsPassedOver) {
  Begin("[Session]\r\n");
  const QString pipe = session_->Folders.Inbox + QStringLiteral("/Job_1.cmd");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  Command(QStringLiteral("Job_2.cmd"), "[Command]\r\nCmd=getmode\r\n");
  Process({QStringLiteral("Job_1.cmd"), QStringLiteral("Job_2.cmd")});
  EXPECT_TRUE(QFileInfo::exists(session_->Folders.Results + QStringLiteral("/Job_2.res")));
  EXPECT_FALSE(QFileInfo::exists(session_->Folders.Results + QStringLiteral("/Job_1.res")));
}

TEST_F(Session, CommandFilesRunInNameOrderAndOthersAreNotTouched) {
  Begin("[Session]\r\n");
  std::vector<QString> order;
  session_->Handlers[7] = [&](TSessionCommandContext& c) {
    order.push_back(QString::fromStdString(c.Ini.ReadString(QStringLiteral("Command"), QStringLiteral("CmdTag"), {}).toStdString()));
  };
  Command(QStringLiteral("Job_b.cmd"), "[Command]\r\nCmd=7\r\nCmdTag=b\r\n");
  Command(QStringLiteral("job_A.cmd"), "[Command]\r\nCmd=7\r\nCmdTag=A\r\n");
  Command(QStringLiteral("Job_c.cmd"), "[Command]\r\nCmd=7\r\nCmdTag=c\r\n");
  Process({QStringLiteral("Job_b.cmd"), QStringLiteral("Job_c.cmd"), QStringLiteral("job_A.cmd")});
  EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST_F(Session, TheResultFileHasItsHeaderLinesInOrder) {
  Begin("[Session]\r\n");
  session_->Handlers[9] = [](TSessionCommandContext& c) { c.Lines.append(QStringLiteral("Own=1")); };
  host_.State = 2;
  host_.Reset = false;
  Command(QStringLiteral("Job_1.cmd"), "[Command]\r\nCmd=call\r\nCmdNo=42\r\nCmdTag=t%41g\r\n");
  Process({QStringLiteral("Job_1.cmd")});
  const QString result = session_->Folders.Results + QStringLiteral("/Job_1.res");
  const QByteArray bytes = Read(result);
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF[Result]\r\n"));
  EXPECT_TRUE(bytes.endsWith("Own=1\r\n"));
  const QStringList lines = ResultLines(result);
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(lines[1], QStringLiteral("Cmd=9"));
  EXPECT_EQ(lines[2], QStringLiteral("CmdNo=42"));
  EXPECT_EQ(lines[3], QStringLiteral("CmdTag=t%41g"));  // echoed unchanged
  EXPECT_EQ(lines[4], QStringLiteral("Mode=2"));
  EXPECT_EQ(lines[5], QStringLiteral("Reset=0"));
  EXPECT_TRUE(lines[6].startsWith(QStringLiteral("ExecTime=")));
  EXPECT_TRUE(lines[7].startsWith(QStringLiteral("CmdTime=")));
  EXPECT_EQ(lines[8], QStringLiteral("Own=1"));
  // Nothing half-written stays beside it.
  const QStringList leftovers = QDir(session_->Folders.Results).entryList({QStringLiteral("Job_1.res?*")}, QDir::Files);
  EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(u' ').toStdString();
}

TEST_F(Session, NopResultOffAndCodesWithoutHandler) {
  Begin("[Session]\r\n");
  struct Case {
    const char* Name;
    const char* Text;
    bool ResultWritten;
  };
  const Case cases[] = {
      {"Job_n.cmd", "[Command]\r\nCmd=nop\r\n", false},
      {"Job_u.cmd", "[Command]\r\nCmd=frobnicate\r\n", false},  // unknown: nop
      {"Job_e.cmd", "", false},                                 // empty: nop
      {"Job_r.cmd", "[Command]\r\nCmd=getmode\r\nResult=0\r\n", false},
      {"Job_x.cmd", "[Command]\r\nCmd=25\r\n", true},  // no handler: header only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString name = QString::fromLatin1(c.Name);
    Command(name, c.Text);
    Process({name});
    EXPECT_FALSE(QFile::exists(session_->Folders.Inbox + u'/' + name));
    const QString result = session_->Folders.Results + u'/' + QFileInfo(name).completeBaseName() + QStringLiteral(".res");
    EXPECT_EQ(QFile::exists(result), c.ResultWritten);
  }
  EXPECT_EQ(ResultLines(session_->Folders.Results + QStringLiteral("/Job_x.res")).size(), 8);
}

TEST_F(Session, AResultFileNameOutsideTheResultsFolderIsNotUsed) {
  QDir().mkpath(Path("res"));
  Begin("[Session]\r\nResultsDir=res\r\n");
  Write(Path("victim.txt"), "keep");
  struct Case {
    const char* File;
    const char* Expected;  // inside the results folder
  };
  const Case cases[] = {
      {"mine.txt", "mine.txt"},
      {"sub%5Cdeep.txt", "sub/deep.txt"},
      {"..%2Fvictim.txt", "Job_1.res"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    Command(QStringLiteral("Job_1.cmd"), QByteArray("[Command]\r\nCmd=getmode\r\nResultFile=") + c.File + "\r\n");
    QDir().mkpath(Path("res/sub"));
    Process({QStringLiteral("Job_1.cmd")});
    EXPECT_TRUE(QFile::exists(Path("res/") + QString::fromLatin1(c.Expected)));
  }
  const QString absolute = QString::fromUtf8(QUrl::toPercentEncoding(Path("victim.txt")));
  Command(QStringLiteral("Job_2.cmd"), "[Command]\r\nCmd=getmode\r\nResultFile=" + absolute.toUtf8() + "\r\n");
  Process({QStringLiteral("Job_2.cmd")});
  EXPECT_EQ(Read(Path("victim.txt")), QByteArray("keep"));
  EXPECT_TRUE(QFile::exists(Path("res/Job_2.res")));
}

TEST_F(Session, OnlyTheLastResultFilesAreKeptAndTheEndDeletesThem) {
  Begin("[Session]\r\nMaxResults=2\r\n");
  uint64_t clock = 0;
  static uint64_t* gClock;
  gClock = &clock;
  session_->ResultFiles.Now = [] { return ++*gClock; };
  Write(Path("Job_9.res"), "not the session's");
  for (const char* name : {"Job_1.cmd", "Job_2.cmd", "Job_3.cmd"}) {
    Command(QString::fromLatin1(name), "[Command]\r\nCmd=getmode\r\n");
    Process({QString::fromLatin1(name)});
  }
  EXPECT_FALSE(QFile::exists(Path("Job_1.res")));
  EXPECT_TRUE(QFile::exists(Path("Job_2.res")));
  EXPECT_TRUE(QFile::exists(Path("Job_3.res")));
  // The same name in another case refreshes its entry: Job_2 is then the newest.
  session_->ResultFiles.RegisterResultFile(Path("JOB_2.RES"));
  EXPECT_EQ(session_->ResultFiles.Count(), 2);
  Command(QStringLiteral("Job_4.cmd"), "[Command]\r\nCmd=getmode\r\n");
  Process({QStringLiteral("Job_4.cmd")});
  EXPECT_FALSE(QFile::exists(Path("Job_3.res")));
  EXPECT_TRUE(QFile::exists(Path("Job_2.res")));
  session_->StopSessionWatch();
  EXPECT_FALSE(QFile::exists(Path("Job_2.res")));
  EXPECT_FALSE(QFile::exists(Path("Job_4.res")));
  EXPECT_TRUE(QFile::exists(Path("Job_9.res")));
}

TEST_F(Session, QuitDeletesTheSessionAndItsFileAndLaterFilesGoUnexecuted) {
  Begin("[Session]\r\n");
  int32_t ran = 0;
  session_->Handlers[7] = [&](TSessionCommandContext&) { ++ran; };
  Command(QStringLiteral("Job_1.cmd"), "[Command]\r\nCmd=quit\r\n");
  Command(QStringLiteral("Job_2.cmd"), "[Command]\r\nCmd=blkinfo\r\n");
  Process({QStringLiteral("Job_1.cmd"), QStringLiteral("Job_2.cmd")});
  EXPECT_EQ(host_.Quits, 1);
  EXPECT_EQ(ran, 0);
  EXPECT_FALSE(QFile::exists(Path("Job_a.ini")));
  EXPECT_FALSE(QFile::exists(Path("Job_1.cmd")));
  EXPECT_FALSE(QFile::exists(Path("Job_2.cmd")));
  EXPECT_FALSE(QFile::exists(Path("Job_1.res")));
  EXPECT_FALSE(QFile::exists(Path("Job_2.res")));
}

TEST_F(Session, ACommandThatWaitsForTheStopRunsAgainAfterIt) {
  Begin("[Session]\r\n");
  int32_t runs = 0;
  session_->Handlers[12] = [&](TSessionCommandContext& c) {
    ++runs;
    if (host_.State == 2) {
      session_->SetStopPending(true);
      return;
    }
    c.Lines.append(QStringLiteral("Ok=1"));
  };
  host_.State = 2;
  Command(QStringLiteral("Job_1.cmd"), "[Command]\r\nCmd=setmode\r\n");
  Command(QStringLiteral("Job_2.cmd"), "[Command]\r\nCmd=getmode\r\n");
  Process({QStringLiteral("Job_1.cmd"), QStringLiteral("Job_2.cmd")});
  EXPECT_TRUE(QFile::exists(Path("Job_1.cmd")));
  EXPECT_TRUE(QFile::exists(Path("Job_2.cmd")));
  EXPECT_FALSE(QFile::exists(Path("Job_1.res")));
  // Nothing runs while the flag is set.
  Process({QStringLiteral("Job_1.cmd")});
  EXPECT_EQ(runs, 1);
  host_.State = 1;
  session_->SetStopPending(false);
  Process({QStringLiteral("Job_1.cmd"), QStringLiteral("Job_2.cmd")});
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(ResultLines(Path("Job_1.res")).contains(QStringLiteral("Ok=1")));
  EXPECT_TRUE(QFile::exists(Path("Job_2.res")));
}

TEST_F(Session, ControllerNameAndStringsOfACommandAreKeptInTheSessionFile) {
  Begin("[Session]\r\n");
  Command(QStringLiteral("Job_1.cmd"),
          "[Command]\r\nCmd=getmode\r\nControllerName=Lab%20One\r\n[GlobalStrings]\r\nS5=p%2Cq,r\r\n");
  Process({QStringLiteral("Job_1.cmd")});
  EXPECT_EQ(host_.Controller, "Lab One");
  EXPECT_EQ(RemoteControlStrings().TextById(5), "p,q\nr");
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(Path("Job_a.ini")));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Session"), QStringLiteral("ControllerName"), {}), QStringLiteral("Lab One"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("GlobalStrings"), QStringLiteral("Id5"), {}), QStringLiteral("p%2Cq,r"));
}

TEST(SessionViewportDescription, KeysThatWinAndScrollsThatFullIgnores) {
  TUTF8MemIniFile ini;
  ini.WriteString(QStringLiteral("P"), QStringLiteral("Zoom"), QStringLiteral("150"));
  ini.WriteString(QStringLiteral("P"), QStringLiteral("ZoomMul"), QStringLiteral("2"));
  ini.WriteString(QStringLiteral("P"), QStringLiteral("SysName"), QStringLiteral("%3AA"));
  ini.WriteString(QStringLiteral("P"), QStringLiteral("SysId"), QStringLiteral("9"));
  ini.WriteString(QStringLiteral("P"), QStringLiteral("ScrollX"), QStringLiteral("7"));
  ini.WriteString(QStringLiteral("P"), QStringLiteral("ScrollX100"), QStringLiteral("50"));
  ini.WriteString(QStringLiteral("P"), QStringLiteral("PortId"), QStringLiteral("3"));
  TSessionViewport d;
  ReadSessionViewport(d, &ini, false, false, QStringLiteral("P"));
  EXPECT_EQ(d.ZoomKind, TSessionViewport::kZoomFactor);
  EXPECT_EQ(d.Zoom, 2.0);
  EXPECT_EQ(d.SysKind, TSessionViewport::kSysById);
  EXPECT_EQ(d.ScrollXKind, TSessionViewport::kAt100);
  EXPECT_EQ(d.ScrollX, 50);
  EXPECT_TRUE(d.PortIdGiven);
  // Default mode reads no port id or subsystem.
  ReadSessionViewport(d, &ini, false, true, QStringLiteral("P"));
  EXPECT_FALSE(d.PortIdGiven);
  EXPECT_EQ(d.SysKind, TSessionViewport::kSysNone);
  ini.WriteString(QStringLiteral("P"), QStringLiteral("Full"), QStringLiteral("5"));
  ReadSessionViewport(d, &ini, false, false, QStringLiteral("P"));
  EXPECT_EQ(d.Full, TSessionViewport::kFullOn);
  EXPECT_EQ(d.ScrollXKind, TSessionViewport::kPixels);
  EXPECT_EQ(d.ScrollX, 0);
  // Written and read back.
  TUTF8MemIniFile out;
  d.File = QStringLiteral("a b.bmp");
  d.FileGiven = true;
  WriteSessionViewport(d, out, false, QStringLiteral("Q"));
  EXPECT_EQ(out.ReadString(QStringLiteral("Q"), QStringLiteral("Zoom"), {}), QStringLiteral("200"));
  EXPECT_EQ(out.ReadString(QStringLiteral("Q"), QStringLiteral("File"), {}), QStringLiteral("a%20b%2Ebmp"));
  TSessionViewport back;
  ReadSessionViewport(back, &out, false, false, QStringLiteral("Q"));
  EXPECT_EQ(back.Zoom, 2.0);
  EXPECT_EQ(back.File, d.File);
  EXPECT_EQ(back.SysId, 9);
  EXPECT_EQ(back.Full, TSessionViewport::kFullOn);
}

TEST(SessionViewportDescription, MergeFillsOnlyWhatIsUnset) {
  TSessionViewport own, other;
  own.Width = 40;
  own.ZoomKind = TSessionViewport::kZoomPercent;
  own.Zoom = 50;
  other.PortIdGiven = true;
  other.PortId = 4;
  other.Width = 10;
  other.Height = 20;
  other.ZoomKind = TSessionViewport::kZoomFactor;
  other.Zoom = 3;
  other.ScrollXKind = TSessionViewport::kPixels;
  other.ScrollX = 8;
  other.FileGiven = true;
  other.File = QStringLiteral("f.bmp");
  other.Delayed = true;
  MergeSessionViewport(own, other);
  EXPECT_EQ(own.PortId, 4);
  EXPECT_EQ(own.Width, 40);
  EXPECT_EQ(own.Height, 20);
  EXPECT_EQ(own.ZoomKind, TSessionViewport::kZoomPercent);
  EXPECT_EQ(own.ScrollX, 8);
  EXPECT_EQ(own.File, QStringLiteral("f.bmp"));
  EXPECT_FALSE(own.Delayed);
  other.Full = TSessionViewport::kFullOn;
  MergeSessionViewport(own, other);
  EXPECT_EQ(own.ScrollX, 0);
  EXPECT_EQ(own.ScrollXKind, TSessionViewport::kPixels);
}

TEST_F(Session, APortIsMadeFromTheDefaultsDrawnAndRememberedOnce) {
  Begin("[Session]\r\n[DefPort]\r\nWidth=60\r\nHeight=40\r\nFile=pic.bmp\r\nZoomMul=2\r\n");
  Command(QStringLiteral("Job_1.cmd"), "[Command]\r\nCmd=draw\r\n[Port]\r\nPortId=3\r\nScrollX100=5\r\nBlockRects=1\r\n");
  Process({QStringLiteral("Job_1.cmd")});
  TViewPort* port = ports_.FindById(3);
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->Zoom, 2.0);
  EXPECT_EQ(port->ScrollX, 10);  // 5 units at factor 2
  const QImage image(Path("pic.bmp"));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(60, 40));
  const QStringList lines = ResultLines(Path("Job_1.res"));
  for (const char* line : {"Ok=1", "[Port]", "ErrCode=0", "File=pic%2Ebmp", "Width=60", "Height=40",
                           "NX=1", "NY=1", "Root=1", "ParentId=", "[BlockRects]"})
    EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(Path("Job_a.ini")));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Port3"), QStringLiteral("IsRoot"), {}), QStringLiteral("1"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Port3"), QStringLiteral("ScrollX"), {}), QStringLiteral("10"));

  // The same command again changes nothing: the session file is not written.
  QFile::remove(Path("Job_a.ini"));
  Command(QStringLiteral("Job_2.cmd"), "[Command]\r\nCmd=draw\r\n[Port]\r\nPortId=3\r\nScrollX100=5\r\n");
  Process({QStringLiteral("Job_2.cmd")});
  EXPECT_FALSE(QFile::exists(Path("Job_a.ini")));
  EXPECT_TRUE(ResultLines(Path("Job_2.res")).contains(QStringLiteral("Ok=1")));
}

TEST_F(Session, APortIsRebuiltFromWhatTheSessionFileRemembers) {
  Begin("[Session]\r\n[Port5]\r\nWidth=33\r\nHeight=22\r\nFile=kept.bmp\r\n");
  Command(QStringLiteral("Job_1.cmd"), "[Command]\r\nCmd=draw\r\n[Port]\r\nPortId=5\r\n");
  Process({QStringLiteral("Job_1.cmd")});
  EXPECT_EQ(QImage(Path("kept.bmp")).size(), QSize(33, 22));
}

TEST_F(Session, AnImageFileOutsideTheSessionFoldersIsRefused) {
  QTemporaryDir elsewhere;
  Begin("[Session]\r\n");
  const QString outside = elsewhere.filePath(QStringLiteral("x.bmp"));
  Write(outside, "user's file");
  Command(QStringLiteral("Job_1.cmd"), "[Command]\r\nCmd=draw\r\n[Port]\r\nPortId=1\r\nWidth=10\r\nHeight=10\r\nFile=" +
                                           QUrl::toPercentEncoding(outside) + "\r\n");
  Process({QStringLiteral("Job_1.cmd")});
  const QStringList lines = ResultLines(Path("Job_1.res"));
  EXPECT_TRUE(lines.contains(QStringLiteral("Ok=0")));
  EXPECT_TRUE(lines.contains(QStringLiteral("ErrCode=%1").arg(kViewportNoFileName)));
  ports_.DeleteAll();
  EXPECT_EQ(Read(outside), QByteArray("user's file"));
}

TEST_F(Session, FullPortsReportTheirTilesAndPictureFiles) {
  Begin("[Session]\r\n");
  Command(QStringLiteral("Job_1.cmd"),
          "[Command]\r\nCmd=draw\r\n[Port]\r\nPortId=2\r\nFull=1\r\nWidth=100\r\nHeight=100\r\nFile=t.png\r\nPicFiles=1\r\n");
  Process({QStringLiteral("Job_1.cmd")});
  const QStringList lines = ResultLines(Path("Job_1.res"));
  for (const char* line : {"Ok=1", "NX=3", "NY=2", "Width=100", "RightWidth=50", "BottomHeight=30", "[PicFiles]"})
    EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
  EXPECT_TRUE(QFile::exists(Path("t_2_1.png")));
}

TEST_F(Session, AFullPortNeedingTooManyTilesIsRefusedAndDrawsNothing) {
  // 64 times the 250 x 130 field in tiles of 20 x 51: 800 x 164 tiles.
  Begin("[Session]\r\n");
  Command(QStringLiteral("Job_1.cmd"),
          "[Command]\r\nCmd=draw\r\n[Port]\r\nPortId=2\r\nFull=1\r\nZoom=6400\r\nWidth=20\r\n"
          "Height=51\r\nFile=t.png\r\nDelayed=1\r\nMaxW=10\r\nMaxH=10\r\nPicFiles=1\r\n");
  Process({QStringLiteral("Job_1.cmd")});
  const QStringList lines = ResultLines(Path("Job_1.res"));
  for (const QString& line : {QStringLiteral("Ok=0"), QStringLiteral("ErrCode=%1").arg(kViewportNoImage),
                              QStringLiteral("NX=0"), QStringLiteral("NY=0")})
    EXPECT_TRUE(lines.contains(line)) << line.toStdString();
  EXPECT_EQ(lines.last(), QStringLiteral("[PicFiles]"));
  EXPECT_FALSE(QFile::exists(Path("t_0_0.png")));
}

}  // namespace

// Every command the program answers, sent by the reference controlling
// program to the real program, with the reply bytes checked for each (the
// release, 23, ends the table's run; the quit, 30, has a test of its own). After
// every command a probe (command 66 on Triple.k) must read exactly its own
// reply: a command that wrote more or less than its reply would shift it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "controlled_program.h"
#include "remote/remote_block.h"
#include "remote/remote_values.h"
#include "tools/remote_controller/controller_window_image.h"
#include "tools/remote_controller/remote_controller.h"

#if defined(ZPX_DEMO_EXE) && defined(ZPX_EXAMPLES_DIR)

namespace {

// Expected replies are put together by joining these pieces in the order the program writes them.
// An int32 takes four bytes, which is why the settings case can skip its leading number with
// substr(4).
std::string I32(int32_t v) { return RemoteInt32Bytes(v); }
// An empty text still takes four bytes and a one-letter text five, so Txt("") as an expected reply
// is not the same as "", which stands for no reply bytes.
std::string Txt(const std::string& t) { return RemoteTextBytes(t); }
// The raw eight bytes of the double in this machine's order. Replies are compared bit for bit, so
// F64(0.2) matches only if the program's division gives exactly the same double, with no
// tolerance.
std::string F64(double v) {
  std::string bytes(8, '\0');
  std::memcpy(bytes.data(), &v, 8);
  return bytes;
}

// One step of the session. The table fills these fields by position, so a new field belongs at the
// end, and a case that needs a late one has to spell out those before it.
struct TTableCase {
  const char* What;
  int32_t Code;
  int32_t LParam;
  // Queues the arguments before the command is posted; false means one could not be queued and
  // fails the case.
  std::function<bool(TRemoteController&)> Args = nullptr;  // null: no arguments
  // Exact reply bytes, or a checker of the reply (null: no reply at all).
  std::string Reply = std::string();
  // Used instead of the byte comparison when a reply holds values known only at run time, such as
  // ids, sizes or names. It must read the reply to its last byte, or the probe that follows reads
  // the rest.
  std::function<void(TRemoteController&)> Check = nullptr;
  // Makes Run wait for the reply notice even though no bytes are expected, as for a port update
  // that reports when it is done. Without it an empty Reply and no Check mean that Run does not
  // wait.
  bool ReplyReady = false;
  // Turned off where no scheme is loaded, because the probe reads a variable of the block Triple
  // and would find no such block.
  bool Probe = true;
  // What follows a command without a reply (an event to wait for).
  std::function<void(TRemoteController&)> After = nullptr;
  // A descriptor handed with the command's message (-1: none).
  int Hand = -1;
};

class RemoteCommandTable : public RemoteControlProgram {
 protected:
  // Adds a second settings file beside the one the base class writes. Both must be complete before
  // a test calls Start, since the program is given this folder on its command line.
  void SetUp() override {
    RemoteControlProgram::SetUp();
    // An ASSERT in the base SetUp leaves only that function, so without this check the code would
    // go on with a settings folder that may not exist.
    if (HasFatalFailure()) return;
    // Command 62 closes every scheme window: the program must not end with
    // the last of them here.
    QFile options(settings_ + QStringLiteral("/Zpx.ini"));
    ASSERT_TRUE(options.open(QIODevice::WriteOnly));
    options.write("[MainWindow]\nCloseWithLastWindow=0\n");
    options.close();
    schemePath_ = scheme_.toStdString();
  }
  // The returned path lies in the test's temporary folder and goes away with it; nothing is
  // created here.
  std::string Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)).toStdString(); }

  // Sends one case and checks its reply in a fixed order: arguments, command, reply, After, probe.
  // Its ASSERTs return from Run alone, so the caller has to look at HasFatalFailure to stop the
  // table.
  void Run(TRemoteController& c, const TTableCase& t) {
    SCOPED_TRACE(std::string(t.What) + " (code " + std::to_string(t.Code) + ")");
    if (t.Args) {
      ASSERT_TRUE(t.Args(c));
    }
    ASSERT_TRUE(c.Post(t.Code, t.LParam, t.Hand));
    if (!t.Reply.empty() || t.Check || t.ReplyReady) {
      ASSERT_TRUE(c.WaitReply());
      if (t.Check) {
        t.Check(c);
      } else {
        std::string bytes;
        // Takes exactly the expected number of bytes. A reply that is too long still passes here,
        // and its surplus is caught by the probe, which would then start in the middle of it.
        ASSERT_TRUE(c.ReplyBytes(t.Reply.size(), bytes));
        EXPECT_EQ(bytes, t.Reply);
      }
    }
    // Runs before the probe and before the next case, so a case can wait for a change to take
    // hold. After "start" it waits for event 10, and only then does the next case ask for the mode
    // and expect 2.
    if (t.After) t.After(c);
    if (!t.Probe) return;
    std::string probe;
    // The exit code in the message is asked for only when the assertion fails, so WaitExit does
    // not run in a good pass. It helps to tell a program that has ended from one that answered
    // wrongly.
    ASSERT_TRUE(c.ArgText("Triple") && c.ArgText("k") && c.Post(66) && c.WaitReply()) << "exit " << c.WaitExit(0);
    // Five bytes are four for the text's frame and one for the digit. Triple.k is 3 in the example
    // scheme, and no case may change it; the case that sets a variable uses Double.k for that
    // reason.
    ASSERT_TRUE(c.ReplyBytes(5, probe));
    EXPECT_EQ(probe, Txt("3"));
    // Catches a reply notice that a command sent although its case expects none, which the byte
    // comparison alone cannot see.
    EXPECT_EQ(c.StrayReplies, 0);
  }

  std::string schemePath_;
};

// Builds an Args function that sends the texts in the given order and stops at the first failure.
// The list is copied into the function, so it holds the values from the moment the table is built;
// a text that an earlier case fills in later needs a lambda with a reference instead.
auto Texts(std::vector<std::string> texts) {
  return [texts](TRemoteController& c) {
    for (const std::string& t : texts)
      if (!c.ArgText(t)) return false;
    return true;
  };
}

}  // namespace

TEST_F(RemoteCommandTable, EveryCommandAnswersWithItsReplyBytes) {
  TRemoteController c;
  // The last list names the events this controller wants to hear of: 10 and 11 are the ones the
  // "start" and "stop" cases wait for.
  ASSERT_TRUE(c.Start(ZPX_DEMO_EXE, {"/ini", settings_.toStdString()}, {10, 11}));
  // A number followed by nine flag bytes. The length 9 is given explicitly because the second flag
  // is a zero byte, at which a plain C string would end after one character.
  const std::string settings = I32(0) + std::string("\1\0\1\1\1\1\1\1\1", 9);
  // Filled in by the "a block's id" case and read by the loop below when it reaches command 81.
  uint32_t blockId = 0;
  // The name and size of the memory area the program makes for command 83. Command 79 sends them
  // back, so these two cases must keep their order, with "let the area go" after both.
  std::string areaName;
  uint32_t areaSize = 0;
  // One file shared by several cases: command 72 writes it, 73 loads it, and 78 writes it again
  // and reports its size.
  const std::string special = Path("special.bin");
  std::string handed;
  TControllerWindowImage window;
  // The image is lent to port 0 through its descriptor, so it has to live as long as the port
  // draws into it. Its size gives the numbers expected of the view cases further down.
  ASSERT_TRUE(window.Create(200, 150));
  // The cases form one session with a single program, and many rely on the state left by those
  // before them: the mode goes 0, 1, 2, the modified mark is set and then cleared, and the port is
  // made, used and deleted. Adding or moving a case can change what later ones should expect.
  const std::vector<TTableCase> cases = {
      {"load a file", 10, 0, Texts({schemePath_}), I32(1)},
      {"mode: editing", 82, 0, nullptr, I32(0)},
      {"calculation mode", 14, 0, nullptr, ""},
      {"mode: calculation", 82, 0, nullptr, I32(1)},
      {"start", 11, 0, nullptr, "", nullptr, false, true,
       [](TRemoteController& r) { ASSERT_TRUE(r.WaitEvent(10, nullptr)); }},
      {"mode: running", 82, 0, nullptr, I32(2)},
      {"stop", 12, 0, nullptr, "", nullptr, false, true,
       [](TRemoteController& r) { ASSERT_TRUE(r.WaitEvent(11, nullptr)); }},
      {"editing mode", 13, 0, nullptr, ""},
      {"reset", 47, 0, nullptr, ""},
      {"mark modified", 28, 1, nullptr, ""},
      {"modified", 29, 0, nullptr, I32(1)},
      {"mark saved", 28, 0, nullptr, ""},
      {"not modified", 29, 0, nullptr, I32(0)},
      {"run interface", 15, 1, nullptr, ""},
      {"close protection", 18, 0, nullptr, ""},
      {"save without question", 27, 0, nullptr, ""},
      {"editing allowed", 31, 1, nullptr, ""},
      {"calculation allowed", 32, 1, nullptr, ""},
      {"start allowed", 33, 1, nullptr, ""},
      {"advanced editing", 34, 1, nullptr, ""},
      {"service menu", 35, 1, nullptr, ""},
      {"interface shown", 46, 1, nullptr, ""},
      {"windows allowed", 55, 1, nullptr, ""},
      {"saves by the program", 63, 0, nullptr, ""},
      {"loads by the program", 74, 0, nullptr, ""},
      {"progress interval", 75, 1000, nullptr, ""},
      {"controller name", 19, 0, Texts({"Table"}), ""},
      {"controller string", 26, 5, Texts({"text 5"}), ""},
      {"settings", 59, 0, nullptr, settings},
      {"set settings", 58, 0,
       [&](TRemoteController& r) {
         // Sends back the very values the "settings" case expects, first the number and then each
         // flag byte as a bool, so the command changes none of these settings for the cases after
         // it.
         if (!r.ArgInt32(0)) return false;
         for (char ch : settings.substr(4))
           if (!r.ArgBool(ch != 0)) return false;
         return true;
       },
       ""},
      {"show a block", 16, 0, Texts({"Counter"}), ""},
      {"remote message to an unknown block", 17, 4, Texts({"Nope", "m"}), I32(-1) + Txt("")},
      {"show the main window", 20, 1, nullptr, ""},
      {"minimise", 21, 0, nullptr, ""},
      {"restore", 22, 0, nullptr, ""},
      {"to the front", 36, 0, nullptr, ""},
      {"only the root's window", 25, 0, nullptr, ""},
      {"delayed refresh", 37, 0, Texts({"Counter"}), ""},
      {"popup closer, no rounds", 38, 0, nullptr, I32(1)},
      {"close the windows and popups", 62, 0, nullptr, I32(1)},
      {"modal window open", 39, 0, nullptr, I32(0)},
      {"menu function of an unknown block", 52, 7,
       [](TRemoteController& r) { return r.ArgInt32(0) && r.ArgText("Nope") && r.ArgInt32(0); }, ""},
      {"a block's place", 60, 0, Texts({"Counter"}), "",
       [](TRemoteController& r) {
         std::string head;
         int32_t left, top, right, bottom;
         // One byte for the found flag and four for the empty parent name. They must be read
         // first, because the four edges follow them in the same stream.
         ASSERT_TRUE(r.ReplyBytes(5, head));
         EXPECT_EQ(head, std::string("\1") + Txt(""));  // found, in the root
         ASSERT_TRUE(r.ReplyInt32(left) && r.ReplyInt32(top) && r.ReplyInt32(right) &&
                     r.ReplyInt32(bottom));
         // The corner is exact because later cases depend on it: the point (65, 105) lies five
         // units inside Counter, while (5, 5) lies outside it. The far edges are only checked to
         // give a block that is not empty.
         EXPECT_EQ(left, 60);
         EXPECT_EQ(top, 100);
         EXPECT_GT(right, left);
         EXPECT_GT(bottom, top);
       }},
      {"model blocks of the root", 61, 2,
       [](TRemoteController& r) { return r.ArgText("") && r.ArgBool(true) && r.ArgBool(true); },
       I32(3) + Txt("B:Counter\r\nB:Double\r\nB:Triple\r\n")},
      {"scheme text of another kind", 64, 3, nullptr, std::string("\0", 1)},
      {"set a variable", 65, 0, Texts({"Double", "k", "5"}), ""},
      {"read it back", 66, 0, Texts({"Double", "k"}), Txt("5")},
      // View ports: port 0 on the root, drawn into a window image of 200 x 150.
      {"a window port on the root", 40, -1,
       [](TRemoteController& r) { return r.ArgInt32(1) && r.ArgText("") && r.ArgInt32(0); },
       I32(0), nullptr, false, true, nullptr, window.Fd()},
      {"a port on no subsystem", 40, -1,
       [](TRemoteController& r) { return r.ArgInt32(0) && r.ArgText("Counter") && r.ArgInt32(0); },
       I32(-1)},
      {"the port's subsystem", 56, 0, nullptr, Txt("")},
      {"the port's area", 45, 0,
       [](TRemoteController& r) {
         // The area covers the whole 200 x 150 image from its corner. With zoom 1 and no scroll, a
         // point in the window then has the same numbers as the point in the scheme, as the cases
         // with (65, 105) assume.
         return r.ArgInt32(0) && r.ArgInt32(0) && r.ArgInt32(200) && r.ArgInt32(150);
       },
       ""},
      {"scroll and zoom", 42, 0,
       [](TRemoteController& r) {
         return r.ArgDouble(1.0) && r.ArgInt32(0) && r.ArgInt32(0) && r.ArgInt32(0);
       },
       ""},
      {"the port's view", 49, 0, nullptr, F64(1.0) + I32(0) + I32(0)},
      {"the subsystem's size at half zoom", 44, 0,
       [](TRemoteController& r) { return r.ArgDouble(0.5); }, I32(500) + I32(350)},
      {"the subsystem's size at the port's zoom", 44, 0,
       [](TRemoteController& r) { return r.ArgDouble(0); }, I32(1000) + I32(700)},
      // Flags 0: nothing is posted (the probe after it finds no stray reply).
      {"update the port", 43, 0, [](TRemoteController& r) { return r.ArgInt32(0); }, ""},
      {"update it and say so", 43, 0, [](TRemoteController& r) { return r.ArgInt32(1); }, "",
       [&](TRemoteController&) { EXPECT_GE(window.Frames(), 2u); }, true},
      {"update a port that is not there", 43, 9,
       [](TRemoteController& r) { return r.ArgInt32(0); }, ""},
      {"the block under a point", 51, 0,
       [](TRemoteController& r) { return r.ArgInt32(65) && r.ArgInt32(105); }, Txt(":Counter")},
      {"no block under a point", 51, 0,
       [](TRemoteController& r) { return r.ArgInt32(5) && r.ArgInt32(5); }, Txt("")},
      {"the mouse reaction of the root", 53, 0, nullptr, I32(0)},
      {"no hint at a block without one", 54, 0,
       [](TRemoteController& r) { return r.ArgInt32(65) && r.ArgInt32(105); }, I32(0)},
      {"a click nobody takes", 48, 0,
       [](TRemoteController& r) { return r.ArgInt32(65) && r.ArgInt32(105) && r.ArgInt32(0x08); },
       I32(0)},
      {"a key nobody takes", 88, 0,
       [](TRemoteController& r) {
         return r.ArgInt32(0) && r.ArgInt32(0x41) && r.ArgInt32(0) && r.ArgInt32(0);
       },
       I32(0)},
      {"a key action that does not exist", 88, 0,
       [](TRemoteController& r) {
         // Differs from the case before only in the first value. An unknown action still gets an
         // int32 reply, unlike an unknown command code, which gets nothing.
         return r.ArgInt32(2) && r.ArgInt32(0x41) && r.ArgInt32(0) && r.ArgInt32(0);
       },
       I32(0)},
      {"show an area", 67, 0,
       [](TRemoteController& r) {
         // Asks for the area from (100, 100), 100 wide and 50 high. The 200 x 150 port allows zoom
         // 2 across and 3 down, and the smaller is taken. The centre (150, 125) then lies at (300,
         // 250), and less half the port, (100, 75), that gives the scroll (200, 175). The fit case
         // works likewise: 200 / 1000 is 0.2 and 150 / 700 is more, so 0.2 is used.
         return r.ArgInt32(100) && r.ArgInt32(100) && r.ArgInt32(100) && r.ArgInt32(50) &&
                r.ArgDouble(0) && r.ArgInt32(1);
       },
       ""},
      // Zoom 2 (the width decides), the centre (150, 125) in the middle.
      {"the view it gives", 49, 0, nullptr, F64(2.0) + I32(200) + I32(175)},
      {"fit the subsystem", 68, 0, nullptr, F64(0.2) + I32(0) + I32(0)},
      {"delete the port", 41, 0, nullptr, ""},
      {"a deleted port's view", 49, 0, nullptr, F64(1.0) + I32(0) + I32(0)},
      {"a deleted port's subsystem", 56, 0, nullptr, Txt("")},
      {"a deleted port's fit", 68, 0, nullptr, F64(1.0) + I32(0) + I32(0)},
      {"a deleted port's size", 44, 0, [](TRemoteController& r) { return r.ArgDouble(1.0); },
       I32(0) + I32(0)},
      // The example's models add no menu items: each list is its end mark.
      {"menu items of the main menu", 50, 2, Texts({""}), I32(-1)},
      {"menu items of a block's context menu", 50, 0, Texts({"Counter"}), I32(-1)},
      {"menu items of the root's free space", 50, 1, Texts({""}), I32(-1)},
      {"menu items of an unknown block", 50, 0, Texts({"Nope"}), I32(-1)},
      // Codes the table does not have: nothing is written (the probe after
      // each reads only its own reply).
      {"code 9 does not exist", 9, 0, nullptr, ""},
      {"code 84 does not exist", 84, 0, nullptr, ""},
      {"code 86 does not exist", 86, 0, nullptr, ""},
      {"code 87 does not exist", 87, 0, nullptr, ""},
      {"code 90 does not exist", 90, 0, nullptr, ""},
      {"debug level", 69, 0, nullptr, ""},
      {"debug file", 70, 0, Texts({""}), ""},
      {"operation set nobody declared", 76, 3, Texts({"", "ops"}), I32(0) + Txt("")},
      {"a block's id", 80, 0, Texts({"Counter"}), "",
       [&](TRemoteController& r) {
         // The id is chosen by the program at run time, so it can only be checked for not being
         // zero and kept for the next case.
         ASSERT_TRUE(r.ReplyUInt32(blockId));
         EXPECT_NE(blockId, 0u);
       }},
      // LParam: the id the case before replied (filled in below).
      {"the block of that id", 81, 0, nullptr, ""},
      {"close a plain block's window", 85, 0, Texts({"Counter"}), I32(0)},
#if defined(ZPX_TEST_MODELS_DIR)
      // The test tool module saves the root's picture in one file.
      {"tool module called with a text and a number", 89, 2,
       [&](TRemoteController& r) {
         // The last number is where the tile tests pack the percentage and the tile side. With 0
         // the whole picture comes as one file at its full size of 1000 x 700.
         return r.ArgText(ZPX_TEST_MODELS_DIR "/SchemeTilesTool.so") &&
                r.ArgText("SaveSchemeTiles") && r.ArgText(Path("whole.png")) && r.ArgInt32(0);
       },
       I32(1), nullptr, false, true,
       [&](TRemoteController&) {
         EXPECT_EQ(QImage(QString::fromStdString(Path("whole.png"))).size(), QSize(1000, 700));
       }},
#endif
      {"tool module of an unknown service name", 89, 0x100,
       [](TRemoteController& r) {
         // The same four arguments as the case before, but with names nobody has registered; the
         // program must still answer, with 0, and go on running.
         return r.ArgText("NoLibrary") && r.ArgText("NoFunction") && r.ArgText("") &&
                r.ArgInt32(0);
       },
       I32(0)},
      {"scheme text in memory", 64, 1, nullptr, "",
       [](TRemoteController& r) {
         bool ok = false;
         std::string text;
         ASSERT_TRUE(r.ReplyBool(ok) && r.ReplyText(text));
         EXPECT_TRUE(ok);
         // Only two fragments are looked for, since the rest of the text is up to the program's
         // writer. ReplyText has to take the whole of it all the same, so that nothing is left for
         // the probe.
         EXPECT_NE(text.find("EXPSYSUT8"), std::string::npos);
         EXPECT_NE(text.find("dllblock name \"Triple\""), std::string::npos);
       }},
      {"scheme text in a temporary file", 64, 2, nullptr, "",
       [](TRemoteController& r) {
         bool ok = false;
         std::string name;
         ASSERT_TRUE(r.ReplyBool(ok) && r.ReplyText(name));
         // Fatal, because the name means nothing when the program reports failure, and the lines
         // below look at that file and delete it.
         ASSERT_TRUE(ok);
         QFile file(QString::fromStdString(name));
         EXPECT_TRUE(file.exists());
         EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("zpxtmp")));
         // The test removes the file itself once it has looked at it, so that runs do not leave
         // such files behind.
         file.remove();
       }},
      {"save under a name", 24, 0, Texts({Path("saved.txt")}), I32(1)},
      {"save the transfer stream to a file", 72, 0,
       [&](TRemoteController& r) { return r.ArgText(special) && r.ArgInt32(0); }, I32(1)},
      {"load it", 73, 0, [&](TRemoteController& r) { return r.ArgText(special) && r.ArgInt32(0); },
       I32(1)},
      {"save it with its size", 78, 0,
       [&](TRemoteController& r) { return r.ArgText(special) && r.ArgInt32(0); }, "",
       [&](TRemoteController& r) {
         int32_t saved = 0;
         uint32_t size = 0;
         ASSERT_TRUE(r.ReplyInt32(saved) && r.ReplyUInt32(size));
         EXPECT_EQ(saved, 1);
         // The file is measured on disk after the reply, so the program must have written it
         // completely before it answers.
         EXPECT_EQ(size, static_cast<uint32_t>(QFile(QString::fromStdString(special)).size()));
       }},
      {"save it to a new area", 83, 0,
       [](TRemoteController& r) { return r.ArgText("") && r.ArgInt32(0); }, "",
       [&](TRemoteController& r) {
         int32_t saved = 0;
         // The three values are read in the order they are sent: result, size, name. The last two
         // go into the variables that command 79 uses.
         ASSERT_TRUE(r.ReplyInt32(saved) && r.ReplyUInt32(areaSize) && r.ReplyText(areaName));
         EXPECT_EQ(saved, 1);
         EXPECT_GT(areaSize, 0u);
       }},
      {"load it from the area", 79, 0,
       [&](TRemoteController& r) {
         // Reads both variables when the case runs. While the table is being built they are still
         // empty and zero, so Texts({areaName}) here would send an empty name.
         return r.ArgText(areaName) && r.ArgInt32(1) && r.ArgInt32(static_cast<int32_t>(areaSize));
       },
       I32(1)},
      {"let the area go", 77, 0, nullptr, ""},
      {"load a section handed over", 57, 0, nullptr, I32(1)},
      {"close the scheme", 71, 0, nullptr, "", nullptr, false, false},
      {"nothing modified without a scheme", 29, 0, nullptr, I32(0), nullptr, false, false},
      {"load again", 10, 0, Texts({schemePath_}), I32(1)},
  };
  for (const TTableCase& t : cases) {
    if (t.Code == 81) {
      // The id the case before replied.
      TTableCase byId = t;
      // LParam is a plain number copied into the table while blockId was still 0, so the real id
      // is put into a copy of the case just before it runs.
      byId.LParam = static_cast<int32_t>(blockId);
      byId.Check = [](TRemoteController& r) {
        std::string name;
        ASSERT_TRUE(r.ReplyText(name));
        EXPECT_EQ(name, ":Counter");
      };
      Run(c, byId);
      continue;
    }
    // This case bypasses Run, because its arguments depend on a descriptor that is made only here.
    // It checks its own reply and is not followed by a probe.
    if (t.Code == 57) {
      // The section goes with the command's message.
      QFile file(scheme_);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray text = file.readAll();
      const int section = ::memfd_create("scheme", MFD_CLOEXEC);
      ASSERT_GE(section, 0);
      ASSERT_EQ(::write(section, text.constData(), text.size()), text.size());
      // The descriptor's number and the length of the text go as arguments, while the descriptor
      // itself travels with the message in Post. The length must be that of the bytes written
      // above.
      ASSERT_TRUE(c.ArgUInt32(static_cast<uint32_t>(section)) &&
                  c.ArgInt32(static_cast<int32_t>(text.size())));
      ASSERT_TRUE(c.Post(57, 0, section));
      ::close(section);
      std::string bytes;
      ASSERT_TRUE(c.WaitReply() && c.ReplyBytes(4, bytes));
      EXPECT_EQ(bytes, I32(1));
      continue;
    }
    Run(c, t);
    // Later cases build on earlier ones, so after a fatal failure the rest would only report
    // errors that follow from it.
    if (HasFatalFailure()) return;
  }

  // Release: the notice of the reply-ready form and no reply bytes.
  ASSERT_TRUE(c.Detach());
  // The word is zero again after the release. The block owner tests look at the same word to see
  // that a refused program never wrote to its block.
  EXPECT_EQ(c.BlockWord(kRemoteMainWindowSlot), 0u);
  EXPECT_EQ(c.ReplyBytesWaiting(), 0u);
}

// Checks the drawing itself by reading pixels from the lent image at three views: plain, scrolled,
// and at zoom 2. The area is smaller than the window on every side, so there are pixels around it
// that must stay as they were.
TEST_F(RemoteCommandTable, AWindowPortDrawsTheSchemeIntoTheLentImageAndSaysSo) {
  TRemoteController c;
  ASSERT_TRUE(c.Start(ZPX_DEMO_EXE, {"/ini", settings_.toStdString()}, {19}));
  int32_t loaded = 0;
  ASSERT_TRUE(c.ArgText(schemePath_) && c.Post(10) && c.WaitReply() && c.ReplyInt32(loaded));
  ASSERT_EQ(loaded, 1);
  TControllerWindowImage window;
  ASSERT_TRUE(window.Create(300, 200));
  // Starts at -1, which is also the reply for a port that could not be made, so the 0 expected
  // below can only come from the program. The commands that follow name the port by this 0.
  int32_t index = -1;
  ASSERT_TRUE(c.ArgInt32(1) && c.ArgText("") && c.ArgInt32(0));
  ASSERT_TRUE(c.Post(40, -1, window.Fd()) && c.WaitReply() && c.ReplyInt32(index));
  ASSERT_EQ(index, 0);
  // The area: 240 x 160 from (10, 20) of the window.
  ASSERT_TRUE(c.ArgInt32(10) && c.ArgInt32(20) && c.ArgInt32(240) && c.ArgInt32(160) &&
              c.Post(45, 0));
  // Draws one frame and waits until the program says it is done, so the pixels can be read
  // afterwards. Events are cleared first so that the count of one belongs to this update alone,
  // and the event must have arrived by the time the reply notice does.
  auto update = [&] {
    c.Events.clear();
    ASSERT_TRUE(c.ArgInt32(1) && c.Post(43, 0) && c.WaitReply());
    ASSERT_EQ(c.Events.size(), 1u);
    EXPECT_EQ(c.Events[0].Code, 19);
    EXPECT_EQ(c.Events[0].LParam, 0);
  };
  update();
  ASSERT_GE(window.Frames(), 1u);
  // Nothing outside the area is touched; inside it the workspace's
  // background and the block Counter (its place at zoom 1 is 60, 100).
  EXPECT_EQ(window.Pixel(5, 5), 0u);
  EXPECT_EQ(window.Pixel(299, 199), 0u);
  // The area spans columns 10 to 249 and rows 20 to 179, so this is the first column to the right
  // of it, at a height inside it. An area drawn one pixel too wide fails here.
  EXPECT_EQ(window.Pixel(250, 100), 0u);
  // The point (5, 5) of the scheme, where no block lies. It must differ from 0, the value of an
  // untouched pixel, which shows that the free workspace is painted too.
  const uint32_t background = window.Pixel(15, 25);
  EXPECT_NE(background, 0u);
  std::vector<uint32_t> row;
  bool blockDrawn = false;
  // Forty pixels along the scheme's line y = 110, ten units below Counter's upper edge and
  // starting at its left edge. They are kept for comparison with the scrolled picture.
  for (int32_t x = 60; x < 100; ++x) {
    row.push_back(window.Pixel(10 + x, 20 + 110));
    blockDrawn = blockDrawn || row.back() != background;
  }
  EXPECT_TRUE(blockDrawn);
  // Scrolled by (20, 10): the same pixels, that much further up and left.
  ASSERT_TRUE(c.ArgDouble(1.0) && c.ArgInt32(20) && c.ArgInt32(10) && c.ArgInt32(0) &&
              c.Post(42, 0));
  update();
  // The scroll moves the pixel of unit (60, 110) from (70, 130) to (50, 120) in the window, which
  // is still inside the area. All forty must be equal, so the drawing may not change with the
  // scroll.
  for (int32_t x = 60; x < 100; ++x)
    EXPECT_EQ(window.Pixel(10 + x - 20, 20 + 110 - 10), row[size_t(x - 60)]) << x;
  // At zoom 2 the block covers twice the pixels: its first column lies at
  // 2 x 60 - scroll.
  ASSERT_TRUE(c.ArgDouble(2.0) && c.ArgInt32(100) && c.ArgInt32(180) && c.ArgInt32(0) &&
              c.Post(42, 0));
  update();
  std::string name;
  // Points are given in window pixels, including the area's offset (10, 20). Counter's corner is
  // at (30, 40) in this view, so (33, 43) lies just inside it.
  ASSERT_TRUE(c.ArgInt32(10 + 2 * 60 - 100 + 3) && c.ArgInt32(20 + 2 * 100 - 180 + 3) &&
              c.Post(51, 0) && c.WaitReply() && c.ReplyText(name));
  EXPECT_EQ(name, ":Counter");
  // The same height but (27, 43), three pixels left of the block's edge, so the hit test has to
  // use the zoom and the scroll exactly.
  ASSERT_TRUE(c.ArgInt32(10 + 2 * 60 - 100 - 3) && c.ArgInt32(20 + 2 * 100 - 180 + 3) &&
              c.Post(51, 0) && c.WaitReply() && c.ReplyText(name));
  EXPECT_EQ(name, "");
  // Closing the scheme ends the port.
  ASSERT_TRUE(c.Post(71, 0));
  ASSERT_TRUE(c.Post(56, 0) && c.WaitReply() && c.ReplyText(name));
  EXPECT_EQ(name, "");
  ASSERT_TRUE(c.Detach());
}

TEST_F(RemoteCommandTable, QuitIsRefusedByACancelledSaveQuestionAndEndsTheProgramOtherwise) {
  TRemoteController c;
  ASSERT_TRUE(c.Start(ZPX_DEMO_EXE, {"/ini", settings_.toStdString()}, {}));
  int32_t loaded = 0;
  ASSERT_TRUE(c.ArgText(schemePath_) && c.Post(10) && c.WaitReply() && c.ReplyInt32(loaded));
  ASSERT_EQ(loaded, 1);
  // A modified scheme and nobody to answer the save question: the answer is
  // Cancel, and the quit with it (the changes are not thrown away).
  ASSERT_TRUE(c.Post(28, 1));
  // The quit sends no reply, so its refusal shows only in the next command: the program still
  // answers, and the scheme is still marked modified.
  ASSERT_TRUE(c.Post(30));
  int32_t modified = 0;
  ASSERT_TRUE(c.Post(29) && c.WaitReply() && c.ReplyInt32(modified));
  EXPECT_EQ(modified, 1);
  // Saving without the question: the scheme is saved and the program ends.
  ASSERT_TRUE(c.Post(27, 1));
  ASSERT_TRUE(c.Post(30));
  // A quit on request ends with code 0, in contrast to the 6 that the block owner tests expect
  // when the link is refused.
  EXPECT_EQ(c.WaitExit(60000), 0);
}

#endif

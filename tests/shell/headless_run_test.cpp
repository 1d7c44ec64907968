// The program started with a scheme file and no display runs the scheme
// without windows and prints what it computed. Every example of examples/
// is run this way by the real program, with its model libraries.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <locale.h>

#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "shell/program_entry.h"
#include "shell_test_files.h"

namespace {

struct THeadlessProgramRun {
  int ExitCode = -1;
  QString Output;
  QString Errors;
};

// Runs the program (`program`: a copy of it elsewhere) without a display;
// `variables` are added to its environment.
THeadlessProgramRun RunHeadless(const QStringList& arguments,
                                const QList<QPair<QString, QString>>& variables = {},
                                const QString& program = QStringLiteral(ZPX_DEMO_EXE)) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "ZPX_CYCLES",
                           "ZPX_SAVE_AS", "ZPX_RERUN_AFTER_RESET", "ZPX_MODEL_WAIT_MS"})
    environment.remove(QString::fromLatin1(name));
  for (const auto& [name, value] : variables) environment.insert(name, value);
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  THeadlessProgramRun run;
  if (!process.waitForFinished(120000)) {
    process.kill();
    process.waitForFinished();
    run.Errors = QStringLiteral("the program did not end");
    return run;
  }
  run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.Output = QString::fromUtf8(process.readAllStandardOutput());
  run.Errors += QString::fromUtf8(process.readAllStandardError());
  return run;
}

QString ExamplePath(const char* name) {
  return QStringLiteral(ZPX_EXAMPLES_DIR "/") + QString::fromUtf8(name);
}

class HeadlessRunTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  // The settings of the run stay in the test's folder.
  QStringList Args(const QStringList& rest) const {
    return QStringList{QStringLiteral("/ini"), Path("cfg")} + rest;
  }
  QTemporaryDir dir_;
};

// The program's lines on standard error but those that tell how a run went
// (what was loaded, the first cycle, the cycles and their time, a reset, a
// save, the network's figures).
QStringList HeadlessFaultLines(const QString& errors) {
  static const QRegularExpression status(QStringLiteral(
      "^ZPX: (.*: \\d+ blocks, \\d+ with models|first cycle calculated .*|\\d+ cycles in .*|reset|"
      "saved as .*|network: .*)$"));
  QStringList faults;
  for (const QString& line : errors.split(u'\n', Qt::SkipEmptyParts))
    if (line.startsWith(QStringLiteral("ZPX")) && !status.match(line).hasMatch()) faults << line;
  return faults;
}

// Every example loads without a load error, attaches every model and runs.
TEST_F(HeadlessRunTest, EveryExampleLoadsAndRuns) {
  const QStringList examples =
      QDir(QStringLiteral(ZPX_EXAMPLES_DIR))
          .entryList({QStringLiteral("*.txt"), QStringLiteral("*.zpx")}, QDir::Files);
  ASSERT_GE(examples.size(), 5);
  // The network examples serve and join their channel on this machine only.
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("loopback")));
  WriteTestFile(Path("loopback/Zpx.ini"), "[Network]\r\nServerAddress=127.0.0.1\r\n");
  for (const QString& example : examples) {
    SCOPED_TRACE(example.toStdString());
    const THeadlessProgramRun run =
        RunHeadless({QStringLiteral("/ini"), Path("loopback"), ExamplePath(example.toUtf8().constData())},
                    {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("20")}});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    // Qt may warn about its environment; the program's own lines begin
    // "ZPX" and, but for those that tell how the run went, tell a fault.
    EXPECT_EQ(HeadlessFaultLines(run.Errors).join(u'\n').toStdString(), "");
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("ZPX: first cycle calculated")))
        << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("ZPX: 20 cycles in"))) << run.Errors.toStdString();
    // Standard output carries the values alone, to be piped on.
    EXPECT_FALSE(run.Output.contains(QStringLiteral("ZPX"))) << run.Output.toStdString();
    EXPECT_FALSE(run.Output.isEmpty());
  }
}

// The value lines of a headless run's output (the program's own lines
// begin "ZPX:"), but those of `clocked`, which measure wall-clock time.
QStringList HeadlessValueLines(const QString& output, const QString& clocked) {
  QStringList values;
  for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts))
    if (!line.startsWith(QStringLiteral("ZPX:")) &&
        (clocked.isEmpty() || !line.startsWith(clocked)))
      values << line;
  return values;
}

// Every model of the examples starts again at a reset ("Сброс"): the run
// after it computes what the run before it did, from the values the reset
// gave back. The maximiser's search is compared where it has ended (after
// the reset its steps come one cycle apart from those after the opening).
// The network examples depend on their peer and are left out.
TEST_F(HeadlessRunTest, EveryExampleStartsAgainAtAReset) {
  struct TLongerRun {
    const char* Example;
    const char* Cycles;
    const char* Clocked;  // the line of the search's own time
  };
  const TLongerRun longer[] = {{"wv3_maximum.txt", "3000", "Dov.Time = "}};
  const QStringList examples =
      QDir(QStringLiteral(ZPX_EXAMPLES_DIR))
          .entryList({QStringLiteral("*.txt"), QStringLiteral("*.zpx")}, QDir::Files);
  int compared = 0;
  for (const QString& example : examples) {
    if (example.startsWith(QStringLiteral("net_"))) continue;
    SCOPED_TRACE(example.toStdString());
    QString cycles = QStringLiteral("30");
    QString clocked;
    for (const TLongerRun& run : longer)
      if (example == QLatin1String(run.Example)) {
        cycles = QString::fromLatin1(run.Cycles);
        clocked = QString::fromLatin1(run.Clocked);
      }
    const THeadlessProgramRun run =
        RunHeadless(Args({ExamplePath(example.toUtf8().constData())}),
                    {{QStringLiteral("ZPX_CYCLES"), cycles},
                     {QStringLiteral("ZPX_RERUN_AFTER_RESET"), QStringLiteral("1")}});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    // The values of both runs, one after the other; the reset between them
    // is told on standard error.
    const QStringList values = HeadlessValueLines(run.Output, clocked);
    ASSERT_EQ(values.size() % 2, 0) << run.Output.toStdString();
    const QStringList before = values.mid(0, values.size() / 2);
    EXPECT_FALSE(before.isEmpty()) << run.Output.toStdString();
    EXPECT_EQ(values.mid(values.size() / 2).join(u'\n').toStdString(),
              before.join(u'\n').toStdString());
    const QStringList parts = run.Errors.split(QStringLiteral("ZPX: reset\n"));
    ASSERT_EQ(parts.size(), 2) << run.Errors.toStdString();
    EXPECT_EQ(parts[1].count(QStringLiteral("ZPX: %1 cycles in").arg(cycles)), 1)
        << run.Errors.toStdString();
    ++compared;
  }
  EXPECT_GE(compared, 5);
}

// The queueing example (M/M/2/1, arrivals and service at rate 1) settles
// where Little's law puts the mean time in the system: L / admitted rate.
TEST_F(HeadlessRunTest, TheQueueExampleSettlesAtItsMeanTimeInTheSystem) {
  const THeadlessProgramRun run =
      RunHeadless(Args({QStringLiteral("/select"), QStringLiteral("Queue.W"),
                        ExamplePath("stovik_queue.zpx")}),
                  {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("2000")}});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  const qsizetype at = run.Output.indexOf(QStringLiteral("Queue.W = "));
  ASSERT_GE(at, 0) << run.Output.toStdString();
  const QString value = run.Output.mid(at + 10).section(u'\n', 0, 0);
  bool ok = false;
  EXPECT_NEAR(value.toDouble(&ok), 1.1, 1e-6) << value.toStdString();
  EXPECT_TRUE(ok);
}

// What the examples compute: each output is one cycle behind its input
// per link, and a subsystem's ports carry values within the cycle.
TEST_F(HeadlessRunTest, ExamplesComputeTheirValues) {
  struct Case {
    const char* example;
    const char* cycles;
    const char* shown;
    const char* expected;
  };
  const Case cases[] = {
      {"counter_gains.txt", "100", "Triple.y", "Triple.y = 588\n"},  // 3 * 2 * 98
      {"counter_gains.txt", "100", "Counter", "Counter.y = 100\n"},
      {"nested_subsystem.txt", "100", "Amplifier:Gain10.y", "Amplifier:Gain10.y = 990\n"},
      {"nested_subsystem.txt", "100", "Half.y", "Half.y = 490\n"},
      // Sampler runs only on Pulse's every third step (33 times), the
      // step after it; Scaled sees it one step later still.
      {"pulse_started.txt", "100", "Sampler", "Sampler.n = 33\nSampler.y = 99\n"},
      {"pulse_started.txt", "100", "Scaled.y", "Scaled.y = 960\n"},
      {"chain_1000.txt", "1100", "G999.y", "G999.y = 101\n"},  // 1100 - 999 links
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.example) + " " + c.shown);
    const THeadlessProgramRun run =
        RunHeadless(Args({QStringLiteral("/select"), QString::fromUtf8(c.shown),
                          ExamplePath(c.example)}),
                    {{QStringLiteral("ZPX_CYCLES"), QString::fromUtf8(c.cycles)}});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Output.contains(QString::fromUtf8(c.expected))) << run.Output.toStdString();
  }
}

// Without a list, a long scheme shows the first and the last blocks.
TEST_F(HeadlessRunTest, ALongSchemeShowsItsEnds) {
  const THeadlessProgramRun run = RunHeadless(Args({ExamplePath("chain_1000.txt")}),
                                              {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("3")}});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_TRUE(run.Errors.contains(QStringLiteral("1000 blocks, 1000 with models")))
      << run.Errors.toStdString();
  EXPECT_TRUE(run.Output.contains(QStringLiteral("Counter.y = 3\nG1.y = 2\nG2.y = 1\nG3.y = 0\n"
                                                 "G4.y = 0\n...\nG995.y = 0\n")))
      << run.Output.toStdString();
  EXPECT_TRUE(run.Output.contains(QStringLiteral("G999.y = 0\n"))) << run.Output.toStdString();
  EXPECT_FALSE(run.Output.contains(QStringLiteral("G5.y"))) << run.Output.toStdString();
}

// The scheme saved after the run opens again and computes the same.
TEST_F(HeadlessRunTest, TheSchemeSavedAfterTheRunRunsAgain) {
  const THeadlessProgramRun first =
      RunHeadless(Args({QStringLiteral("/select"), QStringLiteral("Triple.u"),
                        ExamplePath("counter_gains.txt")}),
                  {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("50")},
                   {QStringLiteral("ZPX_SAVE_AS"), Path("saved.txt")}});
  ASSERT_EQ(first.ExitCode, 0) << first.Errors.toStdString();
  EXPECT_TRUE(first.Output.contains(QStringLiteral("Triple.u = 98\n"))) << first.Output.toStdString();
  EXPECT_TRUE(first.Errors.contains(QStringLiteral("ZPX: saved as"))) << first.Errors.toStdString();
  const QByteArray saved = ReadTestFile(Path("saved.txt"));
  // The whole scheme as text: its blocks with their models and parameters,
  // and the connections between them.
  for (const char* part : {"EXPSYSUT8", "dllblock name \"Triple\"", "double name \"k\" in default \"3\"",
                           "func64 \"ChainGain\"", "block \"Double\" var \"y\" out"})
    EXPECT_TRUE(saved.contains(part)) << part << "\n" << saved.toStdString();
  EXPECT_TRUE(saved.contains(("rev " + ProgramVersionText() + " ").toUtf8())) << saved.left(80).toStdString();

  const THeadlessProgramRun again =
      RunHeadless(Args({QStringLiteral("/select"), QStringLiteral("Triple.y"), Path("saved.txt")}),
                  {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("100")}});
  EXPECT_EQ(again.ExitCode, 0) << again.Errors.toStdString();
  EXPECT_TRUE(again.Output.contains(QStringLiteral("Triple.y = 588\n"))) << again.Output.toStdString();
}

// A scheme saved while its window was open (as the windowed program saves
// it) runs without a display: the window is not opened.
TEST_F(HeadlessRunTest, ASchemeSavedWithItsWindowOpenRunsWithoutIt) {
  QByteArray text = ReadTestFile(ExamplePath("counter_gains.txt"));
  ASSERT_TRUE(text.contains("size 900 640 buttons"));
  text.replace("size 900 640 buttons", "size 900 640 open buttons");
  WriteTestFile(Path("open_window.txt"), text);
  const THeadlessProgramRun run =
      RunHeadless(Args({QStringLiteral("/select"), QStringLiteral("Triple.y"), Path("open_window.txt")}),
                  {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("100")}});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_TRUE(run.Output.contains(QStringLiteral("Triple.y = 588\n"))) << run.Output.toStdString();
}

// A scheme whose structure types come in two sections and whose unnamed
// root has a translation id: the program keeps the value of a variable of
// the first section's type, the types and the unnamed root through a save,
// and the saved scheme saves again to the same text.
TEST_F(HeadlessRunTest, StructureTypesAndAnUnnamedRootSurviveTwoSaves) {
  WriteTestFile(Path("types.txt"),
                "EXPSYSUT8\r\n"
                "types\r\n begin\r\n  struct type \"P\"\r\n   begin\r\n"
                "    double name \"a\" default \"0\"\r\n   end\r\n end\r\n"
                "types\r\n begin\r\n  struct type \"Q\"\r\n   begin\r\n"
                "    double name \"b\" default \"0\"\r\n   end\r\n end\r\n"
                "system transid 0A0B\r\n begin\r\n  content\r\n   begin\r\n"
                "    dllblock name \"A\"\r\n     begin\r\n      vars\r\n       begin\r\n"
                "        struct type \"P\" name \"v\" default \"{5}\"\r\n       end\r\n"
                "     end\r\n   end\r\n end\r\n");
  QByteArray saved[2];
  const char* inputs[] = {"types.txt", "saved0.txt"};
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    const QString out = Path(pass == 0 ? "saved0.txt" : "saved1.txt");
    const THeadlessProgramRun run =
        RunHeadless(Args({Path(inputs[pass])}), {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("1")},
                                                 {QStringLiteral("ZPX_SAVE_AS"), out}});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    saved[pass] = ReadTestFile(out);
    const std::string text = saved[pass].toStdString();
    EXPECT_NE(text.find("\r\ntypes\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("struct type \"P\" name \"v\" default \"{5}\""), std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\nsystem transid 0A0B\r\n"), std::string::npos) << text;
  }
  // Without the version line (the time of the save).
  for (QByteArray& text : saved) text.remove(0, text.indexOf("\r\n\r\n"));
  EXPECT_EQ(saved[1].toStdString(), saved[0].toStdString());
}

TEST_F(HeadlessRunTest, FailuresEndWithTheirExitCodeAndMessage) {
  // A model library that is not there.
  QByteArray text = ReadTestFile(ExamplePath("counter_gains.txt"));
  text.replace("ChainLink.dll", "Missing.dll");
  WriteTestFile(Path("missing_model.txt"), text);
  // A file that is no scheme.
  WriteTestFile(Path("not_a_scheme.txt"), "hello\n");

  struct Case {
    QStringList arguments;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {{Path("missing_model.txt")}, 1, "Missing.so"},
      {{Path("not_a_scheme.txt")}, 1, "could not be loaded"},
      {{Path("nowhere.txt")}, 1, "no scheme file"},
      {{ExamplePath("counter_gains.txt")}, 2, "could not be saved"},
      {{QStringLiteral("/select"), QStringLiteral("Nobody.y"), ExamplePath("counter_gains.txt")},
       8, "ZPX: Nobody.y: not in the scheme"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    QList<QPair<QString, QString>> variables{{QStringLiteral("ZPX_CYCLES"), QStringLiteral("2")}};
    if (c.exitCode == 2)
      variables.append({QStringLiteral("ZPX_SAVE_AS"), Path("no/such/folder/saved.txt")});
    const THeadlessProgramRun run = RunHeadless(Args(c.arguments), variables);
    EXPECT_EQ(run.ExitCode, c.exitCode) << run.Errors.toStdString();
    EXPECT_TRUE((run.Errors + run.Output).contains(QString::fromUtf8(c.message)))
        << run.Errors.toStdString() << run.Output.toStdString();
  }
}

// A scheme of one model block of the test libraries: {Start, Ready, n, y}.
QByteArray OneModelScheme(const char* library, const char* function, const char* n) {
  return QByteArray("\xEF\xBB\xBF" "EXPSYSUT8\r\nsystem name \"root\"\r\n begin\r\n"
                    "  layers\r\n   begin\r\n    layer id 1 name \"L\"\r\n"
                    "    config name \"Main\" current layers =1 end\r\n   end\r\n"
                    "  content\r\n   begin\r\n    dllblock name \"Check\" id 1\r\n     begin\r\n"
                    "      pos 60 100\r\n      layer id 1\r\n      vars\r\n       begin\r\n"
                    "        signal name \"Start\" in menu run default 0\r\n"
                    "        signal name \"Ready\" out menu default 0\r\n"
                    "        double name \"n\" in default \"") +
         n +
         "\"\r\n        double name \"y\" out default \"0\"\r\n       end\r\n"
         "      dll file64 \"" ZPX_TEST_MODELS_DIR "/" +
         library + "\" func64 \"" + function +
         "\" cycle\r\n     end\r\n   end\r\n end\r\n";
}

// A run without windows finishes the load as the windowed program does: the
// models hear of it, and a block that asks for the initial calculation
// computes its values then (and again as the never-started scheme enters
// calculation mode).
TEST_F(HeadlessRunTest, TheModelsHearOfTheLoadAndComputeTheirInitialValues) {
  const QByteArray text =
      QByteArray("\xEF\xBB\xBF" "EXPSYSUT8\r\nsystem name \"root\"\r\n begin\r\n"
                 "  layers\r\n   begin\r\n    layer id 1 name \"L\"\r\n"
                 "    config name \"Main\" current layers =1 end\r\n   end\r\n"
                 "  content\r\n   begin\r\n    dllblock name \"K\" id 1\r\n     begin\r\n"
                 "      pos 60 100\r\n      layer id 1\r\n      vars\r\n       begin\r\n"
                 "        signal name \"Start\" in menu run default 0\r\n"
                 "        signal name \"Ready\" out menu default 0\r\n"
                 "        double name \"k\" in default \"5\"\r\n"
                 "        double name \"y\" out default \"0\"\r\n"
                 "        double name \"n\" out default \"0\"\r\n"
                 "        double name \"e\" out default \"0\"\r\n"
                 "        double name \"a\" out default \"0\"\r\n       end\r\n"
                 "      dll file64 \"" ZPX_TEST_MODELS_DIR "/InitialSource.dll\" func64 "
                 "\"InitialSource\"\r\n     end\r\n   end\r\n end\r\n");
  WriteTestFile(Path("initial.txt"), text);
  const THeadlessProgramRun run =
      RunHeadless(Args({QStringLiteral("/select"), QStringLiteral("K"), Path("initial.txt")}),
                  {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("1")}});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  for (const char* shown : {"K.y = 5\n", "K.n = 2\n", "K.a = 1\n"})
    EXPECT_TRUE(run.Output.contains(QString::fromUtf8(shown))) << shown << run.Output.toStdString();
}

// A run that a model ends early tells so: the cycles it really ran, the
// model's own message, all on standard error, and an exit code that is not
// success. The values it reached are still shown.
TEST_F(HeadlessRunTest, ARunAModelStopsEarlyTellsTheTruth) {
  struct Case {
    const char* what;
    QByteArray scheme;
    const char* ranLine;   // on standard error
    const char* stopLine;  // on standard error
    const char* message;   // the model's message, on standard error
  };
  const Case cases[] = {
      {"a parameter refused at step 4", OneModelScheme("ParamStop.dll", "ParamStop", "4"),
       "ZPX: 4 cycles in", "ZPX: the run stopped after 4 of 10 cycles",
       "ZPX: message: Недопустимое значение параметра n"},
      {"a parameter refused at once", OneModelScheme("ParamStop.dll", "ParamStop", "0"),
       "ZPX: 1 cycles in", "ZPX: the run stopped after 1 of 10 cycles",
       "ZPX: message: Недопустимое значение параметра n"},
      {"a model step that throws", OneModelScheme("Fault.dll", "FaultThrow", "0"),
       "ZPX: 0 cycles in", "ZPX: the run stopped after 0 of 10 cycles",
       "вызвала неустранимую ошибку"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTestFile(Path("stops.txt"), c.scheme);
    const THeadlessProgramRun run =
        RunHeadless(Args({QStringLiteral("/select"), QStringLiteral("Check.y"), Path("stops.txt")}),
                    {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("10")}});
    EXPECT_EQ(run.ExitCode, 3) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QString::fromUtf8(c.ranLine))) << run.Errors.toStdString();
    EXPECT_FALSE(run.Errors.contains(QStringLiteral("ZPX: 10 cycles"))) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QString::fromUtf8(c.stopLine))) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QString::fromUtf8(c.message))) << run.Errors.toStdString();
  }
  // The same model with a parameter it takes runs to the end and succeeds.
  WriteTestFile(Path("runs.txt"), OneModelScheme("ParamStop.dll", "ParamStop", "100"));
  const THeadlessProgramRun run =
      RunHeadless(Args({QStringLiteral("/select"), QStringLiteral("Check.y"), Path("runs.txt")}),
                  {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("10")}});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_TRUE(run.Output.contains(QStringLiteral("Check.y = 10\n"))) << run.Output.toStdString();
  EXPECT_EQ(HeadlessFaultLines(run.Errors).join(u'\n').toStdString(), "");
}

// A model asks the program for its settings by kind: a run without windows
// answers from the settings of its folder, as the windowed run does.
TEST_F(HeadlessRunTest, AModelReadsTheProgramsSettingsByKind) {
  for (const char* folder : {"cfg", "other"}) ASSERT_TRUE(QDir().mkpath(Path(folder)));
  WriteTestFile(Path("cfg/Zpx.ini"),
                "[MainWindow]\r\nEnableSymbolFontCorrection=1\r\nGlobalFontQuality=3\r\n"
                "LegacySchemesCodePage=866\r\nBakFiles=4\r\n"
                "[Network]\r\nDefPort=4711\r\n"
                "[UIWindowFontReplacement]\r\nAllow=1\r\nFontName=Courier New\r\n"
                "[UIHintFontReplacement]\r\nAllow=1\r\nFontName=Tahoma\r\n"
                "FontSizePercent=150\r\n");
  WriteTestFile(Path("other/Zpx.ini"),
                "[MainWindow]\r\nEnableSymbolFontCorrection=0\r\nGlobalFontQuality=2\r\n"
                "BakFiles=-4\r\n");
  const struct {
    const char* Folder;
    const char* Kind;
    const char* Value;
  } cases[] = {
      {"cfg", "22", "1"},   {"cfg", "23", "1"},   {"cfg", "24", "866"}, {"cfg", "25", "1"},
      {"cfg", "5", "4711"}, {"cfg", "10", "4"},   {"cfg", "18", "1"},   {"cfg", "19", "1"},
      {"cfg", "20", "150"}, {"other", "22", "0"}, {"other", "23", "0"}, {"other", "25", "7"},
      {"other", "10", "0"}, {"other", "18", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Folder) + " kind " + c.Kind);
    WriteTestFile(Path("kind.txt"), OneModelScheme("SystemIntProbe.dll", "SystemIntProbe", c.Kind));
    const THeadlessProgramRun run = RunHeadless(
        {QStringLiteral("/ini"), Path(c.Folder), QStringLiteral("/select"), QStringLiteral("Check.y"),
         Path("kind.txt")},
        {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("1")}});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Output.contains(QStringLiteral("Check.y = %1\n").arg(QString::fromUtf8(c.Value))))
        << run.Output.toStdString();
  }
}

// The hint font's size percent as the settings give it: a negative one
// means no size change and is taken as it stands, without a message, while
// a positive one below the bounds is refused and the default used.
TEST_F(HeadlessRunTest, ANegativeHintFontPercentIsTakenAsNoSizeChange) {
  ASSERT_TRUE(QDir().mkpath(Path("hint")));
  WriteTestFile(Path("hint.txt"), OneModelScheme("SystemIntProbe.dll", "SystemIntProbe", "20"));
  const struct {
    const char* Percent;
    const char* Value;
    bool Refused;
  } cases[] = {{"-5", "-5", false}, {"-1", "-1", false}, {"5", "100", true}, {"150", "150", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Percent);
    WriteTestFile(Path("hint/Zpx.ini"), QByteArray("[UIHintFontReplacement]\r\nAllow=1\r\n"
                                                   "FontName=Tahoma\r\nFontSizePercent=") +
                                            c.Percent + "\r\n");
    const THeadlessProgramRun run = RunHeadless(
        {QStringLiteral("/ini"), Path("hint"), QStringLiteral("/select"), QStringLiteral("Check.y"),
         Path("hint.txt")},
        {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("1")}});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Output.contains(QStringLiteral("Check.y = %1\n").arg(QString::fromUtf8(c.Value))))
        << run.Output.toStdString();
    EXPECT_EQ(run.Errors.contains(QStringLiteral("UIHintFontReplacement/FontSizePercent")), c.Refused)
        << run.Errors.toStdString();
  }
}

// A model asks whether the program's help file is there: a run without
// windows looks in the documentation folder of its installation, as the
// windowed run does (a copy of the program beside a help file says yes,
// the program without one no).
TEST_F(HeadlessRunTest, AModelLearnsWhetherTheHelpFileIsThere) {
  const QString program = Path("prog/zpxdemo");
  ASSERT_TRUE(QDir().mkpath(Path("prog/Doc/Default/ZpxHelp")));
  ASSERT_TRUE(QFile::copy(QStringLiteral(ZPX_DEMO_EXE), program));
  WriteTestFile(Path("prog/Doc/Default/ZpxHelp/ZpxHelp.ui"), "help");
  WriteTestFile(Path("help.txt"), OneModelScheme("SystemIntProbe.dll", "SystemIntProbe", "12"));
  const struct {
    const char* What;
    QString Program;
    const char* Value;
  } cases[] = {{"beside a help file", program, "1"},
               {"without one", QStringLiteral(ZPX_DEMO_EXE), "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const THeadlessProgramRun run =
        RunHeadless(Args({QStringLiteral("/select"), QStringLiteral("Check.y"), Path("help.txt")}),
                    {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("1")}}, c.Program);
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Output.contains(QStringLiteral("Check.y = %1\n").arg(QString::fromUtf8(c.Value))))
        << run.Output.toStdString();
  }
}

// A model asks the program where the scheme it runs lives: a run without
// windows names the file it read and its folder, as the windowed run names
// the open scheme; the calculation state says it runs.
TEST_F(HeadlessRunTest, AModelReadsTheSchemesFileAndFolder) {
  const QFileInfo scheme(Path("path.txt"));
  const struct {
    const char* Kind;
    QString Text;
  } cases[] = {
      {"0", scheme.absoluteFilePath()},
      {"9", scheme.absoluteFilePath()},
      {"15", scheme.absolutePath() + QLatin1Char('/')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("kind ") + c.Kind);
    WriteTestFile(Path("path.txt"),
                  OneModelScheme("SystemIntProbe.dll", "SystemPathProbe", c.Kind));
    const THeadlessProgramRun run = RunHeadless(
        Args({QStringLiteral("/select"), QStringLiteral("Check.y"), Path("path.txt")}),
        {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("1")}});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("ZPX: message: [%1]\n").arg(c.Text)))
        << run.Errors.toStdString();
    EXPECT_TRUE(run.Output.contains(QStringLiteral("Check.y = %1\n").arg(c.Text.toUtf8().size())))
        << run.Output.toStdString();
  }
  WriteTestFile(Path("state.txt"), OneModelScheme("SystemIntProbe.dll", "SystemIntProbe", "11"));
  const THeadlessProgramRun run =
      RunHeadless(Args({QStringLiteral("/select"), QStringLiteral("Check.y"), Path("state.txt")}),
                  {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("1")}});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_TRUE(run.Output.contains(QStringLiteral("Check.y = 2\n"))) << run.Output.toStdString();
}

// A model set up from a scheme text learns whether that text is ANSI: the
// flag its reader was opened with, only while the model is set up.
TEST_F(HeadlessRunTest, AModelSetUpFromAnsiTextIsToldSo) {
  const QByteArray utf8 = OneModelScheme("SystemIntProbe.dll", "SystemIntSetupProbe", "21");
  QByteArray ansi = utf8;
  ansi.replace("\xEF\xBB\xBF" "EXPSYSUT8", "EXPSYSTXT");
  const struct {
    const char* What;
    QByteArray Scheme;
    const char* Setup;
  } cases[] = {{"UTF-8", utf8, "0"}, {"ANSI", ansi, "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    WriteTestFile(Path("setup.txt"), c.Scheme);
    const THeadlessProgramRun run =
        RunHeadless(Args({QStringLiteral("/select"), QStringLiteral("Check.y"), Path("setup.txt")}),
                    {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("1")}});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Output.contains(QStringLiteral("Check.y = %1\n").arg(QString::fromUtf8(c.Setup))))
        << run.Output.toStdString();
  }
  // Outside the setup the flag is gone.
  QByteArray after = OneModelScheme("SystemIntProbe.dll", "SystemIntProbe", "21");
  after.replace("\xEF\xBB\xBF" "EXPSYSUT8", "EXPSYSTXT");
  WriteTestFile(Path("after.txt"), after);
  const THeadlessProgramRun run =
      RunHeadless(Args({QStringLiteral("/select"), QStringLiteral("Check.y"), Path("after.txt")}),
                  {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("1")}});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_TRUE(run.Output.contains(QStringLiteral("Check.y = 0\n"))) << run.Output.toStdString();
}

// A model step that never returns does not keep the run alive for ever:
// after the wait the block is named on standard error, with the cycles that
// ran, and the program ends with its own exit code.
TEST_F(HeadlessRunTest, AModelStepThatNeverReturnsEndsTheRunNamingItsBlock) {
  WriteTestFile(Path("hangs.txt"), OneModelScheme("Fault.dll", "FaultHang", "3"));
  const THeadlessProgramRun run =
      RunHeadless(Args({QStringLiteral("/select"), QStringLiteral("Check.y"), Path("hangs.txt")}),
                  {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("1000")},
                   {QStringLiteral("ZPX_MODEL_WAIT_MS"), QStringLiteral("300")}});
  EXPECT_EQ(run.ExitCode, 7) << run.Errors.toStdString();
  EXPECT_TRUE(run.Errors.contains(
      QStringLiteral("ZPX: the model of the block Check has not returned for 300 ms, after 2 "
                     "cycles; the run is given up\n")))
      << run.Errors.toStdString();
  EXPECT_TRUE(run.Errors.contains(QStringLiteral("ZPX: first cycle calculated")))
      << run.Errors.toStdString();
}

// A scheme read with errors runs as the window opens it after its error
// list: the errors are printed, the scheme goes on as it was read.
TEST_F(HeadlessRunTest, ASchemeReadWithErrorsPrintsThemAndRuns) {
  const QByteArray example = ReadTestFile(ExamplePath("counter_gains.txt"));
  struct Case {
    const char* file;
    QByteArray from;
    QByteArray to;
    const char* error;
  };
  const Case cases[] = {
      {"bad_global.txt", "system name \"root\"",
       "global\n begin\n  colour 5\n end\n\nsystem name \"root\"",
       "ZPX: load error: global: ошибка синтаксиса: \"colour\""},
      {"bad_types.txt", "system name \"root\"",
       "types\n begin\n  struct notatype \"Z\"\n   begin\n    double name \"q\" default \"0\"\n"
       "   end\n end\n\nsystem name \"root\"",
       "ZPX: load error: Структуры: ошибка синтаксиса: \"struct notatype \"Z\"\""},
      // The root subsystem's sections are told under its interface word.
      {"bad_root_layers.txt", "    layer id 1 name \"Слой 1\"\n",
       "    layer id 1 name \"Слой 1\"\n    layer id 1 name \"Слой 2\"\n",
       "ZPX: load error: Корневая подсистема, <layers>: слой 1 уже описан"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    QByteArray text = example;
    ASSERT_TRUE(text.contains(c.from));
    text.replace(c.from, c.to);
    WriteTestFile(Path(c.file), text);
    const THeadlessProgramRun run =
        RunHeadless(Args({Path(c.file)}), {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("5")}});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("was loaded with errors")))
        << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QString::fromUtf8(c.error))) << run.Errors.toStdString();
    // Triple.y = 6 * (n - 2) after n cycles: the scheme ran as read.
    EXPECT_TRUE(run.Output.contains(QStringLiteral("Triple.y = 18"))) << run.Output.toStdString();
  }
}

// The types a saved scheme lists are templates: each line names its type
// alone, not the variable it was first met in (a name that files written
// before kept there is read over).
TEST_F(HeadlessRunTest, SavedTypesNameNoVariable) {
  QByteArray text = ReadTestFile(ExamplePath("counter_gains.txt"));
  const QByteArray k = "double name \"k\" in default \"2\"\n        double name \"y\" out default \"0\"\n";
  ASSERT_TRUE(text.contains(k));
  text.replace(k, k + "        struct type \"Seg\" name \"sg\"\n");
  text.replace("system name \"root\"",
               "types\n begin\n  struct type \"Seg\" name \"sg\"\n   begin\n"
               "    struct type \"Pt\" name \"a\" default \"{0, 0}\"\n"
               "    struct type \"Pt\" name \"b\" default \"{0, 0}\"\n   end\n"
               "  struct type \"Pt\"\n   begin\n    double name \"x\" default \"0\"\n"
               "    double name \"y\" default \"0\"\n   end\n end\n\nsystem name \"root\"");
  WriteTestFile(Path("typed.txt"), text);
  const THeadlessProgramRun run =
      RunHeadless(Args({Path("typed.txt")}), {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("5")},
                                              {QStringLiteral("ZPX_SAVE_AS"), Path("saved.txt")}});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_EQ(HeadlessFaultLines(run.Errors).join(u'\n').toStdString(), "");
  const QString saved = QString::fromUtf8(ReadTestFile(Path("saved.txt")));
  const qsizetype system = saved.indexOf(QStringLiteral("\nsystem"));
  ASSERT_GT(system, 0) << saved.toStdString();
  const QString types = saved.left(system);
  const QString body = saved.mid(system);
  // The type lines end with the type's name.
  static const QRegularExpression typeLine(QStringLiteral("^ *struct type \"([^\"]*)\"(.*)$"),
                                           QRegularExpression::MultilineOption);
  QStringList heads;
  for (auto it = typeLine.globalMatch(types); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(2).contains(QStringLiteral("name \"a\"")) ||
        m.captured(2).contains(QStringLiteral("name \"b\"")))
      continue;  // the fields of Seg
    heads << m.captured(1) + u'|' + m.captured(2).trimmed();
  }
  heads.sort();
  EXPECT_EQ(heads.join(u' ').toStdString(), "Pt| Seg|") << types.toStdString();
  // The fields and the block's variable keep their own names.
  EXPECT_EQ(types.count(QStringLiteral("struct type \"Pt\" name \"a\"")), 1) << types.toStdString();
  EXPECT_TRUE(body.contains(QStringLiteral("struct type \"Seg\" name \"sg\""))) << body.toStdString();
  EXPECT_TRUE(run.Output.contains(QStringLiteral("Triple.y = 18"))) << run.Output.toStdString();
}

// A file that cannot be loaded says why on standard error.
TEST_F(HeadlessRunTest, AFileThatDoesNotLoadSaysWhy) {
  QDir().mkpath(Path("folder.zpx"));
  WriteTestFile(Path("empty.zpx"), QByteArray());
  WriteTestFile(Path("utf16.zpx"), QByteArray("\xFF\xFE" "E\0X\0P\0S\0Y\0S\0U\0T\0" "8\0", 20));
  struct Case {
    QString file;
    const char* reason;
  };
  const Case cases[] = {
      {Path("folder.zpx"), ": это папка, а не файл"},
      {Path("empty.zpx"), ": файл пуст"},
      {Path("utf16.zpx"), ": текст в кодировке UTF-16 не поддерживается"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    const THeadlessProgramRun run = RunHeadless(Args({c.file}));
    EXPECT_EQ(run.ExitCode, 1) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("could not be loaded")))
        << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(c.file + QString::fromUtf8(c.reason)))
        << run.Errors.toStdString();
  }
}

// A save refused because another program holds the file says so.
TEST_F(HeadlessRunTest, ARefusedSaveSaysWhy) {
  WriteTestFile(Path("held.txt"), "held\n");
  const int fd = ::open(Path("held.txt").toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  const THeadlessProgramRun run =
      RunHeadless(Args({ExamplePath("counter_gains.txt")}),
                  {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("2")},
                   {QStringLiteral("ZPX_SAVE_AS"), Path("held.txt")}});
  ::close(fd);
  EXPECT_EQ(run.ExitCode, 2) << run.Errors.toStdString();
  // The reason, the interface's text, stands on a line of its own behind
  // its prefix.
  EXPECT_TRUE(run.Errors.contains(QStringLiteral("could not be saved as ") + Path("held.txt") +
                                  QStringLiteral("\nZPX: error: файл занят другой программой")))
      << run.Errors.toStdString();
  EXPECT_EQ(ReadTestFile(Path("held.txt")), "held\n");
}

// Settings that cannot be kept are reported where a run without windows
// shows its messages; the run itself goes on with the defaults.
TEST_F(HeadlessRunTest, UnusableSettingsPathsAreReported) {
  QDir().mkpath(Path("cfg/Zpx.ini"));
  WriteTestFile(Path("file_cfg"), "not a folder\n");
  struct Case {
    QString settings;
    QString named;
    const char* problem;
  };
  const Case cases[] = {
      {Path("cfg"), Path("cfg/Zpx.ini"), " является папкой"},
      {Path("file_cfg"), Path("file_cfg"), " является файлом"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings.toStdString());
    const THeadlessProgramRun run =
        RunHeadless({QStringLiteral("/ini"), c.settings, ExamplePath("counter_gains.txt")},
                    {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("2")}});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("ZPX: message: ")))
        << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(c.named + QString::fromUtf8(c.problem)))
        << run.Errors.toStdString();
  }
}

// A scheme of one model block "Check": its variables' lines, its model
// (library file and function) and the text of its data.
QByteArray ModelDataScheme(const QByteArray& vars, const QByteArray& file, const char* function,
                           const char* data) {
  return QByteArray("\xEF\xBB\xBF" "EXPSYSUT8\r\nsystem name \"root\"\r\n begin\r\n"
                    "  layers\r\n   begin\r\n    layer id 1 name \"L\"\r\n"
                    "    config name \"Main\" current layers =1 end\r\n   end\r\n"
                    "  content\r\n   begin\r\n    dllblock name \"Check\" id 1\r\n     begin\r\n"
                    "      pos 60 100\r\n      layer id 1\r\n      vars\r\n       begin\r\n") +
         vars + "       end\r\n      dll file64 \"" + file + "\" func64 \"" + function +
         "\" cycle\r\n      dlldata text\r\n        " + data +
         "\r\n      enddlldata\r\n     end\r\n   end\r\n end\r\n";
}

// Under a Russian locale (a decimal comma) the numbers a model keeps in
// its data are read and written in the one form of files: the traffic
// light of the Wv3 library keeps its fixed bounds 0.5 and 0.9 (the value
// 0.7 lies between them) and a model that reads and writes its number
// through the C library (strtod, std::stod, printf's %g, std::to_string)
// reads 0.25 as written and writes it back so.
TEST_F(HeadlessRunTest, ModelNumbersKeepTheirFormUnderARussianLocale) {
  const locale_t russian = newlocale(LC_NUMERIC_MASK, "ru_RU.UTF-8", nullptr);
  ASSERT_TRUE(russian) << "the ru_RU.UTF-8 locale is missing (scripts/setup.sh installs it)";
  freelocale(russian);
  struct Case {
    const char* what;
    QByteArray scheme;
    std::vector<const char*> shown;  // on standard output
    std::vector<const char*> kept;   // in the saved scheme
  };
  const Case cases[] = {
      {"the traffic light",
       ModelDataScheme("        signal name \"_Start\" in run default 1\r\n"
                       "        signal name \"_Ready\" out default 0\r\n"
                       "        double name \"value\" in menu default \"0.7\"\r\n"
                       "        double name \"low_level\" in menu default \"0\"\r\n"
                       "        double name \"high_level\" in menu default \"100\"\r\n"
                       "        int name \"color\" out menu default 0\r\n"
                       "        logical name \"high\" out menu default 0\r\n"
                       "        logical name \"medium\" out menu default 0\r\n"
                       "        logical name \"low\" out menu default 0\r\n",
                       "$DLL$\\\\Wv3.dll", "RYG",
                       "zpxcppsetupparameters begin var lev1_set \"0.5\" var lev2_set \"0.9\" "
                       "var lev1_flag 1 var lev2_flag 1 end"),
       {"Check.color = 65535\n", "Check.high = 0\n", "Check.medium = 1\n", "Check.low = 0\n"},
       {"var lev1_set \"0.5\"", "var lev2_set \"0.9\""}},
      {"a model of the C library's numbers",
       ModelDataScheme("        signal name \"Start\" in menu run default 0\r\n"
                       "        signal name \"Ready\" out menu default 0\r\n"
                       "        double name \"n\" in default \"0\"\r\n"
                       "        double name \"y\" out default \"0\"\r\n",
                       ZPX_TEST_MODELS_DIR "/CNumber.dll", "KeptFraction",
                       "fraction 0.25 fixed 0.250000"),
       {"Check.y = 0.5\n"},
       {"fraction 0.25", "fixed 0.250000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTestFile(Path("numbers.txt"), c.scheme);
    QFile::remove(Path("numbers_saved.txt"));
    const THeadlessProgramRun run =
        RunHeadless(Args({Path("numbers.txt")}),
                    {{QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8")},
                     {QStringLiteral("ZPX_CYCLES"), QStringLiteral("2")},
                     {QStringLiteral("ZPX_SAVE_AS"), Path("numbers_saved.txt")}});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    for (const char* line : c.shown)
      EXPECT_TRUE(run.Output.contains(QString::fromUtf8(line))) << line << run.Output.toStdString();
    const QByteArray text = ReadTestFile(Path("numbers_saved.txt"));
    for (const char* part : c.kept) EXPECT_TRUE(text.contains(part)) << part << "\n" << text.toStdString();
  }
}

}  // namespace

// A connection of the root subsystem whose end names a block that is not
// there is told under the root's interface word, not behind a bare
// separator, and the end becomes a free point.
TEST_F(HeadlessRunTest, ARootConnectionsUnboundEndIsToldUnderTheRootsWord) {
  QByteArray text = ReadTestFile(ExamplePath("counter_gains.txt"));
  const QByteArray end = "id 0 block \"Double\" var \"y\" out pos 90 27";
  ASSERT_TRUE(text.contains(end));
  text.replace(end, "id 0 block \"Nowhere\" var \"y\" out pos 90 27");
  WriteTestFile(Path("unbound_end.txt"), text);
  const THeadlessProgramRun run =
      RunHeadless(Args({Path("unbound_end.txt")}), {{QStringLiteral("ZPX_CYCLES"), QStringLiteral("2")}});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_TRUE(run.Errors.contains(QStringLiteral("ZPX: load error: Корневая подсистема")))
      << run.Errors.toStdString();
  EXPECT_FALSE(run.Errors.contains(QStringLiteral("ZPX: load error: :"))) << run.Errors.toStdString();
}

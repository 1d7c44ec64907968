/*
 * Turns the program's argument vector into settings. ProgramArguments decodes the raw arguments,
 * ParseCommandLine walks them once and fills the record, the effects and a result, and
 * CommandLineProblem makes a message of what the result found. Extra arguments are only collected
 * during the walk; CommitArguments has to follow, and moves them through SetArguments into the
 * count and two lists, which are kept in step. Changes of those lists go through Publish, which
 * hands them on only while PublishToModels is set, so that flag must be set before the commit if
 * the models are to get them.
 */
#include "shell/start_parameters.h"

#include <QFileInfo>

#include "foundation/hex_data.h"
#include "foundation/leading_decimal.h"
#include "foundation/utf_codec.h"
#include "platform/native_file_names.h"
#include "service_api/command_line_params.h"

TStartParameters StartParameters;
TCommandLineEffects CommandLineEffects;

QStringList ProgramArguments(int argc, const char* const* argv) {
  // The loop starts at 1, past the program's own name, so an argc of 0 or 1 gives an empty list
  // without reading argv.
  QStringList arguments;
  // An argument names a file by its bytes, UTF-8 or not: they are kept.
  for (int i = 1; i < argc; ++i) arguments.append(FileNameFromNative(argv[i]));
  return arguments;
}

void TStartParameters::AddArgument(const QString& text) {
  // The list is made with the first extra argument, so a null pointer tells CommitArguments that
  // there were none.
  if (!PendingArguments) PendingArguments = std::make_unique<QStringList>();
  PendingArguments->append(text);
}

void TStartParameters::CommitArguments() {
  if (PendingArguments) {
    // Copied before the reset frees the list. The null pointer left behind means that a second
    // CommitArguments without new AddArgument calls clears the arguments instead of setting them
    // again.
    QStringList lines = *PendingArguments;
    PendingArguments.reset();
    // An argument keeps its bytes that are not UTF-8 for the file it may
    // name; the models get them as the program's codec reads them.
    for (QString& line : lines)
      if (HoldsNonUtf8Bytes(line)) line = Utf8StrToUnicode(NativeFileName(line).toStdString());
    SetArguments(lines);
  } else {
    ClearArguments();
  }
}

// Replaces all extra arguments. `lines` must not be the record's own Arguments, since the clearing
// comes first and would empty it before it is read.
void TStartParameters::SetArguments(const QStringList& lines) {
  ClearArguments();
  // The lists are already empty here, and ClearArguments has published that if there was anything
  // to drop.
  if (lines.isEmpty()) return;
  ArgumentCount = static_cast<int32_t>(lines.size());
  for (const QString& line : lines) {
    // The UTF-8 form is what the models see; the upper case is taken of it.
    const QString plain = Utf8StrToUnicode(UnicodeStrToUtf8(line));
    Arguments.append(plain);
    ArgumentsUpper.append(plain.toUpper());
  }
  // Each pass appends one entry to both lists, so this fails only when the size did not fit into
  // int32_t. The record then goes back to empty rather than keep a count that disagrees with its
  // lists.
  if (Arguments.size() != ArgumentCount || ArgumentsUpper.size() != ArgumentCount) {
    ClearArguments();
    return;
  }
  // Published only once both lists are complete, so no half-filled list is handed on.
  Publish();
}

// Example: "a\r\nb\n\nc" gives the four lines "a", "b", "" and "c", while "a\n" gives just "a",
// because nothing is left after its line end.
void TStartParameters::SetArgumentsText(const char* text) {
  ClearArguments();
  if (!text) return;
  // A string list's text assignment: CR LF, LF or CR end a line; a last
  // line without an end still counts, an empty text gives no lines. The
  // bytes are split first: a line end is never part of a UTF-8 sequence,
  // and a broken sequence before one must not take it along.
  QStringList lines;
  const std::string all(text);
  size_t start = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    const char c = all[i];
    if (c != '\r' && c != '\n') continue;
    lines.append(Utf8StrToUnicode(all.substr(start, i - start)));
    // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line.
    if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < all.size()) lines.append(Utf8StrToUnicode(all.substr(start)));
  SetArguments(lines);
}

void TStartParameters::ClearArguments() {
  // Noted before the lists are emptied, so that clearing an empty record publishes nothing.
  // Replacing existing arguments through SetArguments therefore publishes twice, first the empty
  // list and then the new one.
  const bool hadAny = ArgumentCount != 0 || !Arguments.isEmpty();
  ArgumentCount = 0;
  Arguments.clear();
  ArgumentsUpper.clear();
  if (hadAny) Publish();
}

void TStartParameters::Release() {
  // Goes through ClearArguments so that a publishing record also hands on the empty list. Fields
  // such as SchemeFile and the flags keep their values.
  ClearArguments();
  PendingArguments.reset();
  SelectList.reset();
}

void TStartParameters::Publish() {
  // Only the unchanged spelling is handed on; the upper-cased list stays in the record.
  if (PublishToModels) CommandLineParams().Set(Arguments);
}

namespace {

enum class TSwitchId {
  RemoteControlMap, Session, LibPaste, Run, NoRun, NoSplash, NoReuse, CalcMode, Hide, Skip,
  End, Ini, LogFile, Log, ClearLog, GuideWin, Server, ReportAndQuit, GetVersion, ChangeLog,
  FixOrders, AndBlocks, SavePanel, Select, Batch, Help
};

// Name has to be in lower case: FindStartSwitch lowers the argument before comparing, so an entry
// with a capital would never match. Several names may share one Id, as "help" and "?" do.
struct TSwitchEntry {
  const char* Name;  // without the leading "/"
  TSwitchId Id;
};

// In the order of testing.
constexpr TSwitchEntry kStartSwitches[] = {
    {"remotecontrolmap", TSwitchId::RemoteControlMap},
    {"session", TSwitchId::Session},
    {"libpaste", TSwitchId::LibPaste},
    {"run", TSwitchId::Run},
    {"norun", TSwitchId::NoRun},
    {"nosplash", TSwitchId::NoSplash},
    {"noreuse", TSwitchId::NoReuse},
    {"calcmode", TSwitchId::CalcMode},
    {"hide", TSwitchId::Hide},
    {"skip", TSwitchId::Skip},
    {"end", TSwitchId::End},
    {"ini", TSwitchId::Ini},
    {"logfile", TSwitchId::LogFile},
    {"log", TSwitchId::Log},
    {"clearlog", TSwitchId::ClearLog},
    {"guidewin", TSwitchId::GuideWin},
    {"server", TSwitchId::Server},
    {"reportandquit", TSwitchId::ReportAndQuit},
    {"getversion", TSwitchId::GetVersion},
    {"changelog", TSwitchId::ChangeLog},
    {"fixorders", TSwitchId::FixOrders},
    {"andblocks", TSwitchId::AndBlocks},
    {"savepanel", TSwitchId::SavePanel},
    {"select", TSwitchId::Select},
    {"batch", TSwitchId::Batch},
    {"help", TSwitchId::Help},
    {"?", TSwitchId::Help},
};

// "/name" or "--name" with ASCII letters alone: what a switch looks like
// ("/run5" does not, nor a path with a further '/').
bool LooksLikeSwitch(const QString& argument) {
  qsizetype from = 0;
  if (argument.startsWith(QLatin1String("--")))
    from = 2;
  else if (argument.startsWith(QLatin1Char('/')))
    from = 1;
  else
    return false;
  // A bare "/" or "--" has no letters after its prefix and does not count as a switch.
  if (from >= argument.size()) return false;
  for (qsizetype i = from; i < argument.size(); ++i) {
    const char16_t c = argument.at(i).unicode();
    // A digit, a dot or a further '/' ends the test, so "/tmp/a" is taken for a path. "/tmp"
    // passes as switch-like, and CommandLineProblem then lets it through if it exists.
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
  }
  return true;
}

// The switch an argument names ("/name" or "--name", any case), or none.
bool FindStartSwitch(const QString& argument, TSwitchId* id) {
  QString name;
  if (argument.startsWith(QLatin1String("--")))
    name = argument.mid(2);
  else if (argument.startsWith(QLatin1Char('/')))
    name = argument.mid(1);
  else
    return false;
  // Lowered once here, to suit the lower-case names in the table.
  name = name.toLower();
  for (const TSwitchEntry& entry : kStartSwitches) {
    // Whole names are compared, so "/logfile" cannot be caught by "log" and the table's order does
    // not change the result. Without a match `*id` is left unset.
    if (name == QLatin1String(entry.Name)) {
      *id = entry.Id;
      return true;
    }
  }
  return false;
}

// Pairs of hexadecimal digits into the handle, lowest byte first; bytes no
// pair reaches keep their value.
uint32_t ParseGuideWindowHandle(const QString& text, uint32_t previous) {
  // Example: with previous 0xAABBCCDD the bytes start as DD CC BB AA; the text "3412" replaces the
  // first two, and the result is 0xAABB1234.
  uint8_t bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(previous >> (8 * i));
  const QByteArray latin = text.toLatin1();
  HexTextToBytes(latin.constData(), bytes, 4);
  // Each byte is widened to uint32_t before its shift; as a plain int, a top byte of 0x80 or more
  // would not fit after shifting by 24.
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
         uint32_t{bytes[3]} << 24;
}

}  // namespace

TCommandLineResult ParseCommandLine(const QStringList& arguments, TStartParameters& params,
                                    TCommandLineEffects& effects) {
  TCommandLineResult result;
  // Only these four fields are reset. The others keep what the caller's records held, so a second
  // parse into the same records would append to PendingArguments and SelectList.
  effects.LibPasteMode = false;
  params.TaskPending = false;
  params.RunAction = ' ';
  params.ShowMainWindow = true;
  bool switches = true;
  bool schemeFileTaken = false;
  qsizetype index = 0;
  // The next argument, taken by a switch; empty past the end.
  auto take = [&]() -> QString {
    // Moves the loop's own index, so the argument taken is not looked at again. For "/log 3 x" the
    // index goes from 0 to 1 here and the loop goes on at 2. The argument is not tested for being
    // a switch: "/ini /run" makes "/run" the folder.
    ++index;
    return index < arguments.size() ? arguments.at(index) : QString();
  };
  for (; index < arguments.size(); ++index) {
    const QString& argument = arguments.at(index);
    TSwitchId id;
    if (!switches || !FindStartSwitch(argument, &id)) {
      // The argument is only noted, and still becomes the scheme file or an extra argument below;
      // CommandLineProblem decides later whether it is an error.
      if (switches && LooksLikeSwitch(argument)) result.SwitchLikeArguments.append(argument);
      // After "/end" nothing becomes the scheme file, even when none was taken yet: "/end x"
      // passes x to the models and leaves SchemeFile alone.
      if (switches && !schemeFileTaken) {
        params.SchemeFile = argument;
        params.TaskPending = true;
        schemeFileTaken = true;
      } else {
        params.AddArgument(argument);
      }
      continue;
    }
    switch (id) {
      case TSwitchId::RemoteControlMap:
        effects.ControllerMapName = take();
        // This switch and "/session" each clear the other's name, so the later one on the command
        // line wins.
        effects.SessionName.clear();
        params.ReuseRunningCopy = false;
        break;
      case TSwitchId::Session:
        effects.SessionName = NativeFileName(take()).toStdString();
        effects.ControllerMapName.clear();
        params.ReuseRunningCopy = false;
        break;
      case TSwitchId::LibPaste:
        for (std::string& text : effects.LibPasteArguments) text = take().toStdString();
        effects.LibPasteMode = true;
        effects.SilentMode = true;
        params.TaskPending = true;
        params.NoSplash = true;
        params.ShowMainWindow = false;
        params.ReuseRunningCopy = false;
        break;
      // "/run" and "/calcmode" share RunAction, so the later one counts. "/norun" sets a flag of
      // its own and leaves RunAction as it is.
      case TSwitchId::Run: params.RunAction = 'R'; break;
      case TSwitchId::NoRun: effects.NoRun = true; break;
      case TSwitchId::NoSplash:
        params.NoSplash = true;
        params.TaskPending = true;
        break;
      case TSwitchId::NoReuse: params.ReuseRunningCopy = false; break;
      case TSwitchId::CalcMode: params.RunAction = 'C'; break;
      case TSwitchId::Hide:
        params.ShowMainWindow = false;
        params.TaskPending = true;
        break;
      // The argument passes by both the switch test and the scheme file's place. When it is
      // missing, an empty extra argument is added.
      case TSwitchId::Skip: params.AddArgument(take()); break;
      case TSwitchId::End: switches = false; break;
      case TSwitchId::Ini:
        effects.IniFolder = take();
        // Tells "/ini" with an empty or missing folder from no "/ini" at all.
        effects.IniFolderGiven = true;
        break;
      case TSwitchId::LogFile: effects.LogFile = take(); break;
      case TSwitchId::Log:
        effects.LogLevel = LeadingDecimalInt32(take());
        effects.LogLevelGiven = true;
        break;
      case TSwitchId::ClearLog: effects.ClearLog = true; break;
      case TSwitchId::GuideWin:
        effects.GuideWindowGiven = true;
        effects.GuideWindow = ParseGuideWindowHandle(take().toLower(), effects.GuideWindow);
        params.ReuseRunningCopy = false;
        break;
      case TSwitchId::Server: {
        // The next argument is taken as the port whatever it is, so a server on the default port
        // needs the word "default" when more arguments follow.
        const QString port = take().toLower();
        params.ServerMode = true;
        params.ShowMainWindow = false;
        params.TaskPending = true;
        params.ServerPort =
            port.isEmpty() || port == QLatin1String("default") ? -1 : LeadingDecimalInt32(port);
        params.ReuseRunningCopy = false;
        break;
      }
      case TSwitchId::ReportAndQuit:
        params.TaskPending = true;
        params.NoSplash = true;
        params.ShowMainWindow = false;
        // Two separate statements fix the order: the input is the first argument, the output the
        // second.
        params.ReportInput = take().toStdString();
        params.ReportOutput = take().toStdString();
        params.ReportAndQuit = true;
        params.ReuseRunningCopy = false;
        break;
      case TSwitchId::GetVersion:
        result.End = TStartEnd::GetVersion;
        result.VersionFile = take();
        // What earlier arguments set stays in params and effects; later arguments are not read.
        return result;
      case TSwitchId::ChangeLog:
        for (QString& text : result.ChangeLogArgs) text = take();
        if (result.ChangeLogArgs[0].compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0)
          result.ChangeLogArgs[0].clear();
        result.End = TStartEnd::ChangeLog;
        return result;
      // Accepted without effect. Having their own entries keeps these two from being taken for the
      // scheme file or reported as unknown.
      case TSwitchId::FixOrders:
      case TSwitchId::AndBlocks: break;
      case TSwitchId::SavePanel:
        params.TaskPending = true;
        params.NoSplash = true;
        params.SavePanel = true;
        params.SavePanelAsk = true;
        params.ShowMainWindow = false;
        params.ReuseRunningCopy = false;
        break;
      case TSwitchId::Select:
        // Made by the first "/select", so a null list means the switch was not given.
        if (!params.SelectList) params.SelectList = std::make_unique<QStringList>();
        params.SelectList->append(take());
        if (params.SelectList->back().isEmpty()) result.SelectWithoutName = true;
        break;
      case TSwitchId::Batch:
        params.BatchOptionsFile = take();
        params.BatchFolder = take();
        break;
      case TSwitchId::Help:
        result.End = TStartEnd::Usage;
        return result;
    }
  }
  return result;
}

// Only the first problem is told, and a switch-like argument comes before a missing "/select"
// name.
QString CommandLineProblem(const TCommandLineResult& parsed) {
  for (const QString& argument : parsed.SwitchLikeArguments) {
    // A file of that name (at the root of the file system, or "--name" in
    // the working folder) is taken as it was given.
    if (!QFileInfo::exists(argument))
      return QStringLiteral("unknown switch %1 (no file has that name either)").arg(argument);
  }
  if (parsed.SelectWithoutName)
    return QStringLiteral("/select needs a name: Block, Block.var or Subsystem:Block.var");
  return QString();
}

QString CommandLineUsage() {
  // Nothing ties this text to the table of switches. A new switch needs its TSwitchId, its table
  // entry, its case in ParseCommandLine and its line here.
  return QStringLiteral(
      "Usage: zpxdemo [SCHEME] [switches] [arguments for the models]\n"
      "\n"
      "With a display the main window opens, with SCHEME when one is named. Without\n"
      "one SCHEME runs for ZPX_CYCLES cycles (default 100), its values are printed\n"
      "on standard output and how the run went on standard error.\n"
      "\n"
      "Switches, in any letter case, written /name or --name:\n"
      "  /run                    start the calculation once SCHEME is loaded\n"
      "  /calcmode               open SCHEME in the calculation mode\n"
      "  /norun                  the calculation may not be started\n"
      "  /select NAME            select NAME (Block, Block.var, Subsystem:Block.var);\n"
      "                          without windows, print only the values named;\n"
      "                          with them, name=:Subsystem:Block selects that block\n"
      "  /hide, /nosplash        no main window, no splash screen\n"
      "  /noreuse                do not hand SCHEME to a program already running\n"
      "  /ini FOLDER             the settings folder\n"
      "  /log N, /logfile FILE, /clearlog   the debug log\n"
      "  /server [PORT]          the network server without windows\n"
      "  /session NAME           driven through files\n"
      "  /remotecontrolmap NAME  driven by a controlling program\n"
      "  /batch OPTIONS FOLDER   the batch options over a folder of schemes\n"
      "  /reportandquit IN OUT   the model libraries' version report\n"
      "  /getversion FILE        write the program's version into FILE\n"
      "  /changelog LANGUAGE TEMPLATES CHANGES OUTPUT   build the change log\n"
      "  /libpaste A B C, /savepanel, /guidewin HEX, /fixorders, /andblocks\n"
      "  /skip ARG               ARG goes to the models as it stands\n"
      "  /end                    every later argument goes to the models\n"
      "  /help, /?               this text\n"
      "\n"
      "A run without windows reads ZPX_CYCLES, ZPX_SAVE_AS, ZPX_RERUN_AFTER_RESET\n"
      "and ZPX_MODEL_WAIT_MS; docs/running_without_windows.md tells them and the\n"
      "exit codes (9: a wrong command line or variable).\n");
}

/*
 * A constant table of interface and call names, each with a kind and a reason, is handed out whole
 * or searched by name. It is plain data: nothing here changes how a call is dispatched, so an
 * entry only states what holds elsewhere and has to be kept in step with the hosts by hand. The
 * table is fixed at compile time and nothing writes to it, so both functions can be used from any
 * thread without a lock.
 */
#include "shell/default_host_calls.h"

#include <cstring>

namespace {

using enum TDefaultCallKind;

// The names are matched as text, so they must be spelled exactly as the interface and its virtual
// call are; after a rename the compiler won't notice an entry left behind. An interface may appear
// under more than one kind: TEngineHost has ModelFailureNotice as NotPossibleHere and EndProgram
// as OwnBodyDoesTheWork. Neighbouring string literals join into one reason, so each piece but the
// last needs its own space at the end.
constexpr TDefaultHostCall kDefaultHostCallTable[] = {
    {"TSchemeWindowHost", "ResetMessageBoxNesting", NotPossibleHere,
     "the nesting of message boxes is counted by scoped brackets that always "
     "release; zeroing the counts under a live bracket would drive them below zero"},
    {"TRegWinListHost", "LastRegWinClosed", NotPossibleHere,
     "the main window follows the model windows' list on every change; removing its "
     "last window arms the close-with-last-window check, so the last closing has "
     "nothing left to do"},
    {"TModelMenuWindows", "ContextMenuChanged", NotPossibleHere,
     "the scheme windows build a block's model items each time its menu opens: there "
     "is no cached menu to drop"},
    {"TEngineHost", "ModelFailureNotice", NotPossibleHere,
     "neither the controlling program's events (codes 10 to 18) nor a session's "
     "recorded events have one for a model's failure, and a code of our own would "
     "reach a controlling program that does not know it; an unattended run writes the "
     "failure to the debug log (when logging is on) and stops the calculation"},
    {"TDocumentOpener", "AssociatedProgram", OwnBodyDoesTheWork,
     "the desktop's opener (xdg-open) picks the program by the file's type"},
    {"TDocumentOpener", "ShellOpen", OwnBodyDoesTheWork,
     "the desktop opens the document (QDesktopServices)"},
    {"TDocumentOpener", "StartProgram", OwnBodyDoesTheWork,
     "starts the program through the platform's process start, errors shown"},
    {"TDocumentOpener", "ExploreFolder", OwnBodyDoesTheWork,
     "the desktop's file manager shows the folder"},
    {"TSchemeFileParts", "LoadLanguages", OwnBodyDoesTheWork,
     "reads into the scheme's translation languages"},
    {"TSchemeFileParts", "SaveLanguages", OwnBodyDoesTheWork,
     "writes the scheme's translation languages"},
    {"TSchemeFileParts", "LoadSchemeGlobals", OwnBodyDoesTheWork,
     "reads the live scheme global parameters of a whole scheme"},
    {"TSchemeFileParts", "SaveSchemeGlobals", OwnBodyDoesTheWork,
     "writes the live scheme global parameters"},
    {"TSchemeFileParts", "LoadSchemeGlobalsBin", OwnBodyDoesTheWork,
     "reads the live scheme global parameters of a whole binary scheme"},
    {"TSchemeFileParts", "SaveSchemeGlobalsBin", OwnBodyDoesTheWork,
     "writes the live scheme global parameters in binary schemes"},
    {"TSchemeFileParts", "LoadClassFilters", OwnBodyDoesTheWork,
     "reads into the scheme's class filters (a whole scheme only)"},
    {"TSchemeFileParts", "SaveClassFilters", OwnBodyDoesTheWork,
     "writes the scheme's class filters while object classes are on"},
    {"TSchemeFileParts", "LoadPictures", OwnBodyDoesTheWork,
     "reads the shared pictures into a picture list"},
    {"TSchemeFileParts", "FreePictureList", OwnBodyDoesTheWork,
     "frees the picture list and its pictures"},
    {"TEngineHost", "EndProgram", OwnBodyDoesTheWork,
     "ends the process at once with the exit code, saving nothing"},
    {"TSchemeProgramServices", "SchemeClassCount", OwnBodyDoesTheWork,
     "counts the scheme's object classes"},
    {"TSchemeProgramServices", "TextHeight", OwnBodyDoesTheWork,
     "measures the font's line height, with a cache of the last two fonts"},
    {"TBlockLookEditHooks", "SetPictureAngleScale", OwnBodyDoesTheWork,
     "sets the picture's angle and scale through the picture editor's own calls"},
    {"TBlockPropFormHooks", "CreateModelPages", OwnBodyDoesTheWork,
     "the model pages the service layer installs at start"},
    {"TBlockPropFormHooks", "CreateSimpleDispFrame", OwnBodyDoesTheWork,
     "the text rectangle frame the service layer installs at start"},
    {"TBlockPropFormHooks", "EditFont", OwnBodyDoesTheWork,
     "the font dialog the picture forms install at start"},
    {"TBlockPropFormHooks", "EditModelSize", OwnBodyDoesTheWork,
     "the block size dialog the service layer installs at start"},
    {"TBlockPropFormHooks", "OpenHelp", OwnBodyDoesTheWork,
     "opens the topic through the program's help topic file"},
    {"TLibraryHost", "HiddenMark", OwnBodyDoesTheWork,
     "the library draws the hidden-object mark itself"},
    {"TLibraryHost", "LibIcon", OwnBodyDoesTheWork,
     "the library draws its folder, block and subsystem icons itself"},
    {"TConsoleBackend", "WindowSearchMs", OwnBodyDoesTheWork,
     "the console window is made and titled within AllocateConsole (or never, on a "
     "terminal): there is nothing to wait for"},
    {"TSchemeArrangeDialogs", "AskAlign", OwnBodyDoesTheWork,
     "shows the align dialog of the picture forms (TGraphAlign)"},
};

}  // namespace

// The span points straight into the table, which lives as long as the program, so callers may keep
// it and its strings and have nothing to free. Its length follows the table when entries are
// added.
std::span<const TDefaultHostCall> DefaultHostCalls() { return kDefaultHostCallTable; }

// Walks the table in order and needs both names to match, case included: for TEngineHost and
// EndProgram it passes the ModelFailureNotice entry, whose interface fits but whose call does not.
// The first match wins, so a second entry for the same pair would never be returned. Both
// arguments must be non-null, since strcmp reads them.
const TDefaultHostCall* FindDefaultHostCall(const char* interfaceName, const char* call) {
  for (const TDefaultHostCall& entry : kDefaultHostCallTable)
    if (std::strcmp(entry.Interface, interfaceName) == 0 && std::strcmp(entry.Call, call) == 0)
      return &entry;
  // Null means the call is not listed, so callers must test the result before reading a kind or
  // reason.
  return nullptr;
}

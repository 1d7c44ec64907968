#pragma once
// The copier program (ZpxCpyNE and ZpxCopy are built from this one source):
// it reads its options, reports its version or opens the block its writer
// made, takes over a hand-over data file, answers commands and file data
// until its writer and every watched process have ended (or it is told to
// stop), then runs the deferred commands, deletes itself when asked to and
// releases everything: target writers still open are abandoned, so their
// targets stay as they were.
//
// Deferred commands run only once the writer and every watched process
// have ended, however the main loop ended: they are meant to change files
// the writer still uses.

#include <QStringList>

#include <functional>
#include <memory>

#include "tools/copier/copier_run.h"

namespace copier {

// Makes the copier's window for a run with the show flag; null where no
// window can be opened (the status then goes to standard error).
using TCopierViewFactory = std::function<std::unique_ptr<TCopierStatusView>()>;

// The exit code of a run whose block was missing, too small or could not
// be opened (its box says which).
inline constexpr int kCopierNoBlockExitCode = 1;

// The arguments without the program name; 0, or kCopierNoBlockExitCode
// when the options name no block it could open (the information text of a
// start without options and the version report end with 0).
int CopierMain(const QStringList& arguments, TCopierBuild build,
               const TCopierViewFactory& makeView = {});

// Shows one of the copier's information boxes (caption, text); false when
// no box could be shown where a user sees it.
using TCopierMessagePresenter = std::function<bool(const QString& caption, const QString& text)>;
// The program installs its box here; empty: every message goes to standard
// error.
void SetCopierMessagePresenter(TCopierMessagePresenter presenter);

// The copier's information boxes, with the build's caption: in a box where
// one can be shown, else the text to standard error.
void CopierMessage(const TCopierRun& run, const QString& text);

}  // namespace copier

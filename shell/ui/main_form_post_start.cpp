// What the command line asked for, carried out once after the main window
// is up, and the paste of the program clipboard into the block library.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPixmap>

#include <cstdio>
#include <string>

#include "execution/library_version_report.h"
#include "foundation/folder_trees.h"
#include "foundation/own_copy_arguments.h"
#include "foundation/placeholders.h"
#include "foundation/program_folders.h"
#include "interface_texts/message_boxes.h"
#include "library/library_paste_plan.h"
#include "library/panel_tree_processing.h"
#include "pictures/ui/picture_form_hooks.h"
#include "platform/message_box_flags.h"
#include "platform/process_launch.h"
#include "scheme/block.h"
#include "scheme_files/clipboard_content.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/macro_block.h"
#include "shell/instance_control_copies.h"
#include "shell/main_image_lists.h"
#include "shell/program_exit_code.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/running_copies_program.h"
#include "shell/session_and_server_host.h"
#include "shell/start_parameters.h"
#include "shell/start_phase_times.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "platform/native_file_names.h"

namespace {

// How long a paste in a new copy of the program may take.
constexpr uint32_t kLibraryPasteCopyWaitMs = 60000;

}  // namespace

void TMainForm::RunPostStartActions() {
  MarkStartPhase("post-start actions");
  panels_.ArrangeToolBars();
  TStartParameters& start = StartParameters;
  if (start.TaskPending && start.ReportAndQuit) {
    start.ReportAndQuit = false;
    ReportLibraryVersions(QString::fromStdString(start.ReportInput),
                          QString::fromStdString(start.ReportOutput));
    close();
    return;
  }
  if (start.TaskPending && start.SavePanelAsk) {
    start.SavePanelAsk = false;
    const std::u16string question =
        u"Сохранить текущее состояние панели блоков как состояние по умолчанию (стандартное)?";
    const std::u16string caption = windowTitle().toStdU16String();
    if (ShowMessageBox(question.c_str(), caption.c_str(), kMbYesNo | kMbIconWarning) == kIdYes) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      SaveBlockPanelAsDefault();
      QApplication::restoreOverrideCursor();
    }
    close();
    return;
  }
  if (CommandLineEffects.LibPasteMode) {
    DrawMarkImagesBeforeModels();
    PasteIntoLibrary(QString::fromStdString(CommandLineEffects.LibPasteArguments[0]),
                     QString::fromStdString(CommandLineEffects.LibPasteArguments[1]),
                     QString::fromStdString(CommandLineEffects.LibPasteArguments[2]), true);
    return;
  }
  visibility_.StartWindowCheckTimer();
  // On the screen before the scheme's windows open beside it.
  FitOnScreen();
  DrawMarkImagesBeforeModels();
  if (StartPending) {
    StartPending = false;
    if (!ProgramOptions.EnableEdit) calcCommands_.EnterCalcMode();
    panels_.ArrangeControlBar();
    UpdateControls();
    if (SessionMode) {
      QString sessionName;
      QString failure;
      if (!SessionAndServerHost().ReadSessionFile(&sessionName, &failure)) {
        // Nobody is there to answer a message: the program says why and
        // ends.
        std::fprintf(stderr, "ZPX: the session file cannot be read: %s\n",
                     ShownFileName(failure.isEmpty()
                                       ? FileNameFromNative(CommandLineEffects.SessionName.c_str())
                                       : failure)
                         .c_str());
        ProgramExitCode() = kSessionFailedExitCode;
        closing_.EndEventLoop();
        return;
      }
      const std::u16string format = SessionCaption.toStdU16String();
      const std::string caption = InsertString(format.c_str(), sessionName.toStdString());
      BaseCaption += u' ' + QString::fromStdString(caption);
      UpdateCaption();
      visibility_.HideForUnattendedRun();
      UpdateControls();
      if (!SessionAndServerHost().StartSessionWatcher(&failure)) {
        // No command file could ever arrive: waiting would be for ever.
        std::fprintf(stderr, "ZPX: the session cannot start: %s\n", ShownFileName(failure).c_str());
        ProgramExitCode() = kSessionFailedExitCode;
        closing_.EndEventLoop();
        return;
      }
    }
  }
  if (start.TaskPending) {
    start.TaskPending = false;
    if (start.ServerMode) {
      QApplication::setApplicationDisplayName(BaseCaption + QStringLiteral(" - ") + ServerCaption);
      // Without a server the program would live on unseen and unreachable:
      // its main window stays on the screen instead.
      if (!SessionAndServerHost().StartServer(start.ServerPort))
        visibility_.SetMainWindowVisible(true);
    } else {
      TInstanceControlCopies& copies = ProgramInstanceControl();
      if (!start.SchemeFile.isEmpty() && start.ReuseRunningCopy && !copies.Master &&
          copies.Enabled &&
          copies.OpenInMaster(start.SchemeFile, static_cast<uint8_t>(start.RunAction))) {
        // The running copy opens it; this one ends without its settings.
        HandedToMasterCopy = true;
        close();
        return;
      }
      if (!start.SchemeFile.isEmpty() && fileCommands_.OpenSchemeFile(start.SchemeFile)) {
        // "/select" names the blocks to show before any run starts.
        if (start.SelectList) {
          serviceCommands_.SelectObjectsByList(*start.SelectList);
          start.SelectList.reset();
        }
        if (start.RunAction == 'C') {
          calcCommands_.EnterCalcMode();
        } else if (start.RunAction == 'R') {
          calcCommands_.StartCalcCommand(true, true);
        }
      }
    }
    if (!start.ShowMainWindow) visibility_.SetMainWindowVisible(false);
  }
  if (SavedMaximized && isVisible()) showMaximized();
  StartDone = true;
  MarkStartPhase("post-start actions done");
}

void TMainForm::DrawMarkImagesBeforeModels() {
  // Drawn on this thread, after the window's first paint, before any
  // scheme's models (which may ask for them on the calculation thread) load.
  if (!ImageLists) return;
  ImageLists->VarTreeMarks();
  // Images 28 to 36 of the variable-tree list are the text-alignment
  // pictures of the alignment menu, in the order of its items.
  auto& images = ImageLists->VarTreeImageList.Images;
  if (images.size() < 37) images.resize(37);
  for (int32_t code = 0; code <= 8; ++code)
    images[static_cast<size_t>(28 + code)] = QPixmap::fromImage(DefaultPictureAlignImage(code));
}

void TMainForm::SaveBlockPanelAsDefault() { TProcessBlockLibraryServ::SavePanelAsDefault(); }

void TMainForm::PasteIntoLibrary(const QString& a, const QString& b, const QString& c, bool quit) {
  const bool savedSilent = SilentMode;
  auto finish = [this, quit](const char* refusal) {
    if (quit) {
      // A paste run has nothing else to do: it ends, whatever happened.
      if (refusal) std::fprintf(stderr, "ZPX: library paste: %s\n", refusal);
      ProgramClosing = true;
      closing_.EndEventLoop();
      return;
    }
    UpdateCaption();
    UpdateControls();
    if (isVisible()) repaint();
  };
  if (!ProgramOptions.EnableEdit) return finish("editing is not allowed");
  if (SchemeRoot) {
    // This copy's scheme stays as it is: a new copy pastes, and this one
    // keeps answering (the clipboard is served by its owner) while it waits.
    int error = 0;
    TProcessHandle* process =
        SpawnProcess(OwnCopyArguments({QStringLiteral("/libpaste"), a, b, c}),
                     ProgramFolders.Temp.GetUnicode(), &error);
    if (process) {
      QElapsedTimer waited;
      waited.start();
      while (WaitForProcess(process, 20) == TProcessWait::TimedOut &&
             waited.elapsed() < kLibraryPasteCopyWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      CloseProcessHandle(process);
    }
    return finish(nullptr);
  }
  if (!IsLibraryPasteWorkFolder(a, ProgramFolders.Temp.GetUnicode()))
    return finish("the work folder is not inside the temporary folder");
  fileCommands_.NewScheme(false, 0);
  if (SchemeRoot) {
    const QString folder = a.endsWith(u'/') ? a : a + u'/';
    bool pasted = false;
    if (scheme_->Document.SaveAs(false, folder + QStringLiteral("Paste.zpx"), false))
      pasted = PasteFromClipboard(SchemeRoot, false, nullptr, nullptr, nullptr);
    if (pasted) {
      std::vector<TLibraryPasteObject> objects;
      std::vector<TBlock*> blocks;
      for (TBlock* block = SchemeRoot->FirstChild; block; block = block->Next) {
        objects.push_back({block->NameUnicode(), block->GetKind() == bkSubsystem});
        blocks.push_back(block);
      }
      WriteLibraryPasteObjects(objects, b, c, SchemeExtension, BlockExtension,
                               [&blocks](size_t index, const QString& path) {
                                 SaveBlockFile(false, blocks[index], path, false, false);
                               });
    }
  }
  if (SchemeRoot) {
    SetModified(false);
    UpdateAutoSaveTimer();
    scheme_->Document.UnloadScheme(0, quit);
    // The window forgets the scheme it pasted through: nothing may reach
    // the freed root afterwards.
    scheme_->SchemeStateChanged();
    HadRegisteredWindow = false;
  }
  if (QFileInfo(a).isDir()) DeleteFolderTree(QDir::cleanPath(a), true);
  SilentMode = savedSilent;
  SetModified(false);
  UpdateAutoSaveTimer();
  finish(nullptr);
}

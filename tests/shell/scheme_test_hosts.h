/*
 * The scheme modes and the scheme document under test call these overrides instead of a real
 * program. The overrides append what they were told to public vectors or counters and give back
 * answers that the test has put into public fields beforehand. A test then compares the records
 * with the calls it expects, in their order. Records pile up until the test clears them, so a test
 * clears them just before the part it looks at. Overrides with an empty body leave no trace, so a
 * test cannot tell whether they were called.
 */
#pragma once
// Recording hosts of the scheme modes and of the scheme commands for the
// shell's tests.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "model_api/zpx_call_modes.h"
#include "scheme/macro_block.h"
#include "shell/scheme_document.h"
#include "shell/scheme_modes.h"

// The scheme modes' host: every call the modes make is written down, a
// message box answers 1 (and must not come while the cursor is busy).
class TRecordingModesHost : public TSchemeModesHost {
 public:
  // With `doc`, the scheme is that document's; else RootBlock, while
  // HasRoot.
  explicit TRecordingModesHost(TSchemeDocument** doc = nullptr) : doc_(doc) {}
  TMacroBlock* Root() override {
    // The outer pointer is followed anew on each call, because a fixture may build this host
    // before the document it serves. While the fixture's pointer is still null there is no scheme,
    // just as with HasRoot false. With a document, HasRoot and RootBlock are not consulted.
    if (doc_) return *doc_ ? (*doc_)->Root() : nullptr;
    return HasRoot ? &RootBlock : nullptr;
  }
  bool Running() override { return IsRunning; }
  void RequestStop() override { Calls.push_back("stop"); }
  void BuildCalcArrays() override {}
  void FreeCalcArrays() override {}
  void CallModels(int32_t mode) override { Calls.push_back(std::to_string(mode)); }
  // Answer 1 also names a block, which the modes show in their message once they give up
  // repeating. The answer stays the same on every call, so a test with 1 runs into the repeat
  // limit and LeaveCalls counts the attempts.
  int32_t CallLeavingEditMode(std::vector<std::string>& repeating) override {
    Calls.push_back(std::to_string(ZPX_BFM_LEAVINGEDITMODE));
    ++LeaveCalls;
    if (Modes) LeaveSawCalc.push_back(Modes->CalcMode());
    if (LeaveAnswer == 1) repeating.push_back("Sys1\\Stubborn");
    return LeaveAnswer;
  }
  void ResetBlocks() override { Calls.push_back("reset"); }
  void RunInitialWave() override {
    // The wave is not written into Calls, so the expected call lists do not show it. Its trace is
    // WaveSawCalc, and that needs Modes to be set.
    if (Modes) WaveSawCalc.push_back(Modes->CalcMode());
  }
  void RunDataTransfers() override {}
  void StartRun(bool continuous, bool) override {
    Calls.push_back(continuous ? "run" : "step");
    Runs.push_back(Calls.back());
  }
  // A count and not a flag: nested busy periods add up, and 0 at the end shows that every switch
  // on was matched by a switch off.
  void SetBusyCursor(bool busy) override { Busy += busy ? 1 : -1; }
  int32_t Message(int32_t flags, const char* key, const char16_t*,
                  const std::string& value) override {
    Messages.push_back(std::string(key) + ":" + value);
    EXPECT_EQ(Busy, 0) << "the box waits for the user with the default cursor";
    return 1;
  }
  void ModeChanged(bool) override {}
  void NotifyController(int32_t event) override { Events.push_back(event); }
  void UpdateAutoSaveTimer() override {}
  void ProcessHelperDeletions() override {}
  void CloseMainWindow() override {}
  void SetCaptionText(const std::string&) override {}

  bool HasRoot = true;
  bool IsRunning = false;
  int32_t LeaveAnswer = 0;
  int LeaveCalls = 0;
  int Busy = 0;
  // What the models would hear from the modes while they are asked.
  TSchemeModes* Modes = nullptr;
  std::vector<bool> WaveSawCalc, LeaveSawCalc;
  TMacroBlock RootBlock{nullptr, "Sys1", false};
  std::vector<std::string> Calls;
  std::vector<std::string> Runs;  // the starts alone
  std::vector<std::string> Messages;
  std::vector<int32_t> Events;

 private:
  TSchemeDocument** doc_;
};

class TRecordingDocHost : public TSchemeDocumentHost {
 public:
  int32_t Message(int32_t flags, const char* key, const char16_t*, const QString& value) override {
    // Just the key goes into the list; value and flags are kept for the last message alone, so a
    // test must look at them before another message comes.
    Messages.push_back(key);
    LastMessageValue = value;
    LastMessageFlags = flags;
    return Answer;
  }
  QString AskOpenName(const QString&) override { return OpenName; }
  QString AskSaveName(const QString&, bool) override {
    ++SaveDialogs;
    return SaveName;
  }
  void SetBusyCursor(bool busy) override { Busy += busy ? 1 : -1; }
  void UnloadStep(TUnloadStep step, int32_t flags, bool) override {
    Steps.push_back(static_cast<int32_t>(step));
    LastUnloadFlags = flags;
  }
  void CallModels(TMacroBlock*, int32_t mode) override {
    Modes.push_back(mode);
    // The mode is recorded before the callback runs, so a callback that reads Modes finds its own
    // call as the last entry.
    if (OnModelCall) OnModelCall(mode);
  }
  void AttachModels(TMacroBlock*) override {}
  void OpenRootWindow(TMacroBlock*) override { ++WindowsOpened; }
  bool SchemeWindowOpen() override { return false; }
  void SchemeStateChanged() override {}
  void UpdateAutoSaveTimer() override {}
  void NotifyFileChange(const QString&, int32_t kind) override { FileChanges.push_back(kind); }
  void HistoryChanged() override {}
  void ClearUndo() override { ++UndoCleared; }
  void ToolModulesNotice(int32_t code) override { Notices.push_back("tool " + std::to_string(code)); }
  void CompilerSaveNotice(bool before, const QString& newName, const QString& oldName) override {
    // The new name comes before the old one, both without their directory, so the expected text
    // does not depend on the temporary directory. Saving a.zpx as b.zpx gives "compiler save b.zpx
    // a.zpx" before and "compiler saved b.zpx a.zpx" after.
    Notices.push_back(std::string(before ? "compiler save " : "compiler saved ") +
                      QFileInfo(newName).fileName().toStdString() + " " +
                      QFileInfo(oldName).fileName().toStdString());
  }
  void CompilerAfterLoad() override { Notices.push_back("compiler load"); }
  void NotifySaveRequest(bool saved, const QString& fileName) override {
    Notices.push_back(std::string(saved ? "saved " : "save asked ") +
                      QFileInfo(fileName).fileName().toStdString());
  }
  void NotifyLoadRequest() override { Notices.push_back("load asked"); }
  void ReloadTypeFiles(bool reload) override { TypeReloads.push_back(reload); }
  void SaveWritingBegins() override { SaveWriting.push_back("begin"); }
  void SaveWritingEnded() override { SaveWriting.push_back("end"); }
  void TemplatesChanged() override { ++TemplateRebuilds; }

  int32_t Answer = kAnswerYes;
  QString OpenName, SaveName;
  int SaveDialogs = 0;
  int Busy = 0;
  int WindowsOpened = 0;
  int UndoCleared = 0;
  int TemplateRebuilds = 0;
  // -1 marks that no unload step has come yet.
  int32_t LastUnloadFlags = -1;
  std::vector<std::string> Messages;
  int32_t LastMessageFlags = -1;
  QString LastMessageValue;
  std::vector<int32_t> Steps, Modes, FileChanges;
  std::vector<std::string> Notices;
  std::function<void(int32_t mode)> OnModelCall;  // what the models do when called
  std::vector<bool> TypeReloads;
  std::vector<std::string> SaveWriting;  // the saving caption and the steps between
};

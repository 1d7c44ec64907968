/*
 * Answers the remote commands from plain fields, which a test sets before a command and reads
 * after it. Actions are logged in Calls in the order they arrive, while the settings, the scheme
 * and the modified mark are stored and handed back by the getters. File names are judged by their
 * text, and no file is opened here. Calls and the error count keep growing from command to
 * command, so a test that runs several must clear them or expect the sum.
 */
#pragma once
// A main window for the remote commands: it records what they asked for and
// holds a scheme of its own.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "remote/remote_command_host.h"
#include "scheme/macro_block.h"

class TFakeRemoteHost : public TRemoteCommandHost {
 public:
  std::vector<int32_t> BadCodes;
  int32_t LinkErrors = 0;
  std::string LinkErrorReason;
  std::unique_ptr<TMacroBlock> Scheme;
  bool IsModified = false;
  bool FromMemory = false;
  QString SchemeFile;
  QByteArray Text = "EXPSYSUT8 text";
  std::vector<std::string> Calls;
  TRemoteSettings State;
  QByteArray LastMemoryLoad;

  void ShowBadCommand(int32_t code) override { BadCodes.push_back(code); }
  void ReportLinkError(const std::string& reason) override {
    ++LinkErrors;
    LinkErrorReason = reason;
  }
  TMacroBlock* Root() override { return Scheme.get(); }
  bool Modified() override { return IsModified; }
  void SetModified(bool modified) override { IsModified = modified; }
  void SaveIfSilent() override { Calls.push_back("SaveIfSilent"); }
  // Succeeds by the suffix alone: /s/a.good gives true, /s/b.bad false. Scheme and IsModified stay
  // as they were, so a change of the mark that a test sees was made by the command.
  bool LoadFile(const QString& fileName) override {
    Calls.push_back("LoadFile " + fileName.toStdString());
    return fileName.endsWith(QStringLiteral(".good"));
  }
  bool LoadFromMemory(const QByteArray& text) override {
    LastMemoryLoad = text;
    FromMemory = true;
    return true;
  }
  // The old scheme is destroyed and the mark cleared before the reader runs, and a false from the
  // reader brings neither back. A command must therefore check its source before it calls this.
  bool LoadWith(const std::function<bool(TMacroBlock*)>& reader) override {
    Scheme = std::make_unique<TMacroBlock>(nullptr, "Sys1", false);
    IsModified = false;
    return reader(Scheme.get());
  }
  bool SaveAs(const QString& fileName) override {
    Calls.push_back("SaveAs " + fileName.toStdString());
    return !fileName.isEmpty();
  }
  QString FileName() override { return SchemeFile; }
  bool LoadedFromMemory() override { return FromMemory; }
  bool SchemeText(QByteArray& out) override {
    out = Text;
    return true;
  }
  void StartCalc() override { Calls.push_back("StartCalc"); }
  void StopCalc() override { Calls.push_back("StopCalc"); }
  void EnterEditMode() override { Calls.push_back("EnterEditMode"); }
  void EnterCalcMode() override { Calls.push_back("EnterCalcMode"); }
  void ResetCalc() override { Calls.push_back("ResetCalc"); }
  int32_t CalcState() override { return 2; }
  void Quit() override { Calls.push_back("Quit"); }
  void CloseScheme() override { Calls.push_back("CloseScheme"); }
  TRemoteSettings Settings() override { return State; }
  void ApplySettings(const TRemoteSettings& settings) override { State = settings; }
  void SetSwitch(TRemoteSwitch which, bool on) override {
    Calls.push_back("Switch " + std::to_string(static_cast<int>(which)) + (on ? " on" : " off"));
  }
  void SetCloseProtection(int32_t value) override { State.CloseProtection = value; }
  void SetControllerName(const std::string& name) override { Calls.push_back("Name " + name); }
  void LinkReleased() override { Calls.push_back("LinkReleased"); }
  void SetMainWindowVisible(bool show) override {}
  void MinimizeApplication() override {}
  void RestoreApplication() override {}
  void BringToFront() override {}
  bool ModalWindowOpen() override { return false; }
  void ShowBlock(const std::string& fullName) override {}
  // The closer finishes at once, or when the test says so.
  void ClosePopups(int32_t rounds, std::function<void()> done) override {
    Calls.push_back("ClosePopups " + std::to_string(rounds));
    PendingCloser = std::move(done);
    // std::exchange empties the member before the callback runs, so a ClosePopups made from inside
    // it can store its own callback without destroying the function being executed.
    if (rounds == 0) std::exchange(PendingCloser, nullptr)();
  }
  void CloseSchemeWindows() override { Calls.push_back("CloseSchemeWindows"); }
  std::function<void()> PendingCloser;
};

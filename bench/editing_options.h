#pragma once
// The program's options of a user who edits schemes in their windows
// (messages shown, windows allowed, editing on, no forced run), set for
// one benchmark and given back as they were when it ends.

#include "shell/program_options.h"

class TEditingOptions {
 public:
  TEditingOptions() : saved_(ProgramOptions) {
    ProgramOptions.SilentMessages = false;
    ProgramOptions.NoSchemeWindows = false;
    ProgramOptions.EnableEdit = true;
    ProgramOptions.ForceCalc = false;
  }
  ~TEditingOptions() { ProgramOptions = saved_; }
  TEditingOptions(const TEditingOptions&) = delete;
  TEditingOptions& operator=(const TEditingOptions&) = delete;

 private:
  const TProgramOptions saved_;
};

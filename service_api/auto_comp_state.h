#pragma once
// What the program and the compiler modules exchange around a module call:
// the module being called, whether its INIT is in progress and linking is
// allowed, the names a module hands back for a model, and the test-compile
// result texts. Main thread only.

#include <string>

class TAutoCompModule;

// A text kept in both forms a record passes (UTF-8 and UTF-16).
class TCompText {
 public:
  void Set(const std::string& text);
  const std::string& Utf8() const { return a_; }
  const char* A() const { return a_.c_str(); }
  const char16_t* W() const { return w_.c_str(); }
  bool Empty() const { return a_.empty(); }

 private:
  std::string a_;
  std::u16string w_;
};

struct TAutoCompCallState {
  TAutoCompModule* ModuleBeingCalled = nullptr;
  bool InitInProgress = false;
  bool LinkAllowed = true;
  // Set by zpxcompAttachDifferentModel.
  bool DifferentModelRequested = false;
  std::string DifferentName;
  std::string DifferentAlt;
  // Set by zpxcompReturnModelName / zpxcompReturnModelNameLabel.
  std::string ReturnedName;
  std::string ReturnedLabel;
  TCompText TestTexts[3];
};

TAutoCompCallState& AutoCompState();

// Linking off for the life of the object (and back as it was).
class TAutoCompLinkBlock {
 public:
  TAutoCompLinkBlock();
  ~TAutoCompLinkBlock();
  TAutoCompLinkBlock(const TAutoCompLinkBlock&) = delete;
  TAutoCompLinkBlock& operator=(const TAutoCompLinkBlock&) = delete;

 private:
  bool previous_;
};

// Upper-cased text (UTF-8 in and out, all letters).
std::string AutoCompUpper(const std::string& text);

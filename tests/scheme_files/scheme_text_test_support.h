#pragma once
// Helpers for the text form tests: a creation service that makes test
// blocks of every kind, and reading and writing a scheme tree as text.

#include <memory>
#include <string>
#include <vector>

#include "foundation/block_creation.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_text_hooks.h"
#include "scheme_files/block_text.h"
#include "scheme_files/subsystem_text_writer.h"
#include "tests/scheme/scheme_test_support.h"
#include "tests/common/test_block_creation.h"

// Subsystems are real; other kinds are recording blocks of that kind.
class TTestBlockCreation : public TLinkingBlockCreation {
 public:
  TInstallScope<TBlockCreationServices*> installed_{InstallBlockCreationServices, this};
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (kind == bkSubsystem) return new TMacroBlock(nullptr, name, loading);
    return new TRecordingBlock(nullptr, name, nullptr, kind);
  }
};

// The text `write` produced.
template <class F>
std::string SchemeTextOf(F write) {
  TLocalMemIO io;
  io.CreateAdaptive(1024, 0, 0);
  write(static_cast<TBaseIO*>(&io));
  return std::string(io.Buffer() ? io.Buffer() : "", static_cast<size_t>(io.GetPosition()));
}

// A reader over a text; keeps the bytes alive.
class TSchemeTextSource {
 public:
  explicit TSchemeTextSource(std::string text) : text_(std::move(text)) {
    reader.OpenBuffer(text_.data(), static_cast<int32_t>(text_.size()), QStringLiteral("t"),
                      false);
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> all;
    if (const QStringList* list = reader.ErrorList())
      for (const QString& e : *list) all.push_back(e.toStdString());
    return all;
  }
  TTextFileStack reader;

 private:
  std::string text_;
};

// Reads the block whose head line is the next line of the source into
// `block`; the result of its reader.
inline bool LoadBlockText(TBlock& block, TSchemeTextSource& source, TLoadParameters& params) {
  if (!source.reader.NextLine(true)) return false;
  const char* cursor = source.reader.LineChars();
  source.reader.ReadValue(cursor);
  return ReadBlockText(block, source.reader, cursor, params);
}

// A root subsystem read from `text` with ids kept.
inline std::unique_ptr<TMacroBlock> LoadRootText(TSchemeTextSource& source,
                                                 TLoadParameters* given = nullptr) {
  TLoadParameters params;
  params.KeepIds = true;
  auto root = std::make_unique<TMacroBlock>(nullptr, std::string(), true);
  LoadBlockText(*root, source, given ? *given : params);
  return root;
}

// The first line of a saved text (lines end in CR LF).
inline std::string FirstTextLine(const std::string& text) {
  return text.substr(0, text.find("\r\n"));
}

inline std::string SaveRootText(TMacroBlock& root) {
  return SchemeTextOf(
      [&](TBaseIO* io) { WriteSubsystemText(root, io, 0, 0, false, true, std::string(), true); });
}

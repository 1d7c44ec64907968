#pragma once
// Shared pieces of the structure, connector and service-view tests: the
// variable kinds registered with the factory, streams over bytes, a text
// reader over a text, and structures built from (letter, name) lists.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "variables/array_var.h"
#include "variables/runtime_var.h"
#include "variables/string_var.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"

// The real kinds, registered for each test and taken away afterwards (the
// factory's own tests expect the kinds that register only at start-up to
// be missing). The matrix kind registers itself when it is linked in.
class StructKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStructVarKind();
    RegisterArrayVarKind();
    RegisterStringVarKind();
    RegisterRuntimeVarKind();
  }
  void TearDown() override {
    RegisterVarKind('{', nullptr);
    RegisterStructBuilder(nullptr);
    RegisterVarKind('A', nullptr);
    RegisterVarKind('V', nullptr);
  }
};

// The bytes that `write` produced on a growable memory stream.
template <class F>
std::string BytesWritten(F write) {
  TLocalMemIO io;
  io.Create(0, 0);
  write(static_cast<TBaseIO*>(&io));
  return std::string(io.Buffer() ? io.Buffer() : "", static_cast<size_t>(io.GetPosition()));
}

// A stream over exactly the given bytes.
class TByteSource {
 public:
  explicit TByteSource(std::string bytes) : bytes_(std::move(bytes)) {
    io_.Attach(bytes_.data(), static_cast<int32_t>(bytes_.size()));
  }
  TBaseIO* io() { return &io_; }

 private:
  std::string bytes_;
  TLocalMemIO io_;
};

// A text reader over `text`, before its first line.
class TTextSource {
 public:
  explicit TTextSource(std::string text) : text_(std::move(text)) {
    reader.OpenBuffer(text_.data(), static_cast<int32_t>(text_.size()), QStringLiteral("test"),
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

// A field of the type string `type` (one level, e.g. "D", "MI", "A") named
// `name`.
inline TVar* NewField(const std::string& type, const std::string& name) {
  size_t position = 0;
  TVar* v = VarFromTypeString(type, position);
  if (v) v->Name.SetUtf8(name);
  return v;
}

// An anonymous structure of the given (type string, name) fields.
inline std::unique_ptr<TStructVar> MakeStruct(
    const std::vector<std::pair<std::string, std::string>>& fields,
    const std::string& typeName = std::string()) {
  auto s = std::make_unique<TStructVar>(std::string(), typeName, 0);
  for (const auto& [type, name] : fields) s->AppendField(NewField(type, name));
  return s;
}

// A structure value held in an 8-byte cell, released when done.
class TStructValue {
 public:
  explicit TStructValue(TVar& var) : var_(var) { var_.InitValue(cell); }
  ~TStructValue() { var_.ReleaseValue(cell); }
  TStructValue(const TStructValue&) = delete;
  TStructValue& operator=(const TStructValue&) = delete;
  uint8_t* Block() const { return TStructVar::ValueBlock(cell); }
  alignas(8) unsigned char cell[16] = {};

 private:
  TVar& var_;
};

#pragma once
// Helpers for the tests of whole scheme files: block creation with the
// scheme's real port blocks (other kinds are plain blocks of that kind),
// the real connection kinds, a workspace host that records what the files
// apply, a whole scheme read and written in memory, and small file and
// image helpers.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "foundation/block_creation.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme_files/workspace_state.h"
#include "tests/common/fake_workspace_host.h"
#include "tests/common/test_block_creation.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_holder.h"

class TFileTestKindBlock : public TBlock {
 public:
  TFileTestKindBlock(const std::string& name, int32_t kind) : TBlock(nullptr, name), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }

 private:
  int32_t kind_;
};

class TFileTestCreation : public TLinkingBlockCreation {
 public:
  TFileTestCreation() {
    RegisterBuiltInVarKinds();
    InstallConnectionKinds();
  }
  TInstallScope<TBlockCreationServices*> blockCreationServicesInstalled_{
      InstallBlockCreationServices, this};
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (TBlock* block = SchemeBlockOfKind(kind, name, loading)) return block;
    return new TFileTestKindBlock(name, kind);
  }
};

inline std::string ReadWholeFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::string();
  const QByteArray bytes = f.readAll();
  return std::string(bytes.constData(), size_t(bytes.size()));
}

inline void WriteWholeFile(const QString& path, const std::string& bytes) {
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(bytes.data(), qint64(bytes.size()));
}

// A small image with one colour.
inline QImage FilledImage(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// The text without its second line (the version line carries the save
// time).
inline std::string WithoutVersionLine(const std::string& text) {
  const size_t first = text.find("\r\n");
  if (first == std::string::npos) return text;
  const size_t second = text.find("\r\n", first + 2);
  if (second == std::string::npos) return text;
  return text.substr(0, first + 2) + text.substr(second + 2);
}

// A whole scheme read from memory and written back in either form with
// its own structure types and line styles (the additional part included).
class TSchemeInMemory {
 public:
  // The root, or null; the load errors go to `errors` when given.
  std::unique_ptr<TMacroBlock> Load(std::string bytes, QStringList* errors = nullptr) {
    TLocalMemIO in;
    in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
    TFileLoadParameters params;
    params.ShowMessages = false;
    params.WholeScheme = true;
    params.Structs = &Types;
    params.LineStyles = &Styles;
    params.FileName = QStringLiteral("memory.scheme");
    TBlock* block = LoadSchemeStream(nullptr, &in, params);
    if (errors) *errors = params.Errors;
    auto* root = dynamic_cast<TMacroBlock*>(block);
    if (!root) delete block;
    return std::unique_ptr<TMacroBlock>(root);
  }
  // The text form without its version line.
  std::string Text(TMacroBlock* root) {
    TLocalMemIO out;
    out.CreateAdaptive(4096, 0, 0);
    EXPECT_TRUE(SaveSchemeText(true, root, 0, &Types, QString(), &out, true, false, &Styles));
    return WithoutVersionLine(std::string(out.Buffer(), static_cast<size_t>(out.GetPosition())));
  }
  std::string Binary(TMacroBlock* root) {
    TLocalMemIO out;
    out.CreateAdaptive(4096, 0, 0);
    EXPECT_TRUE(WriteSchemeBin(&out, root, &Types, true, &Styles));
    return std::string(out.Buffer(), static_cast<size_t>(out.GetPosition()));
  }

  TStructHolder Types;
  TLineStyleHolder Styles;
};

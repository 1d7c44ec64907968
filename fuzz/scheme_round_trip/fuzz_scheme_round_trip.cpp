// Every field of blocks and connections through a save and a load, with the
// program's own parts: its block kinds (model blocks, ports, bus ports),
// its connections and buses, its pictures with their variable bindings and
// simple appearances, object classes. Where the other scheme targets stand
// in for these, this one keeps them all, so that a field one form forgets
// shows.
//
// A scheme read from the input is written as text and as binary. Each form
// is read back and must write its own bytes again; and the binary form read
// back must also write the text's bytes: the binary form keeps everything
// of the blocks and connections the text shows (the sections only a text
// has aside, and a font's size in points, which the binary form keeps as
// the height). Not the other way round: the text cannot say some of what
// the binary form carries, such as a clear names-zoom bit of a subsystem's
// editor, which its reader always sets. The texts are compared with each
// block's picture in place of its number in the shared "pictures" section,
// and without a print layout's "pos 0 0".
// A scheme with a model block without variables (binary only) is not
// judged: its text form gains the block's two signals.
//
// No model library is loaded: a model block keeps the names of its model
// as read (the program would attach it), and has no private data. The
// program and model folders lie in the target's scratch folder.
//
// With mode bit 2 the input also goes the way of a run without windows
// (ZPX_SAVE_AS, a model's queued save): the file read as a whole scheme,
// saved as text over another file, that file read the same way and saved
// again; the two saves must be the same text but for the time of the save
// (unless a model block came without variables, as above), and no file
// beside the input's folder is touched.
//
// Input: a mode byte (bit 0: read under a subsystem as a block file, bit
// 1: the whole-scheme flag, bit 2: the saves without windows too), then
// the file's bytes, text or binary.

#include <QDir>
#include <QFile>

#include <cstdint>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "foundation/font_heights.h"
#include "foundation/global_data_directory.h"
#include "foundation/local_mem_io.h"
#include "pictures/picture_library_hooks.h"
#include "scheme/bitmap_pool.h"
#include "scheme/block.h"
#include "scheme/class_filters_list.h"
#include "scheme/dll_load_params.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_text_hooks.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme_files/subsystem_print_layout.h"
#include "shell/program_block_creation.h"
#include "shell/program_block_storage.h"
#include "shell/windowless_scheme_file.h"
#include "tests/common/fake_scheme_program_services.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_holder.h"
#include "fuzz_support.h"

namespace {

// A model block's model as the text names it, never attached.
// Not the shared fake: the round trip writes the scheme again, so the model
// the text names must stay on the block, as the program's own hooks leave it.
class TRoundTripModelTexts : public TBlockModelTextHooks {
 public:
  bool SaveModelTextData(TBlock*, TBaseIO*, int32_t) override { return true; }
  void SetModelFromLoadData(TBlock* block, bool, TDllLoadParams& data, TTextFileStack&) override {
    if (data.HasDll) block->Model = data.Model;
    if (data.HasAutoComp && !data.ModelName.empty()) {
      // As when the compiler module cannot be had.
      block->AutoCompModule = data.CompilerModule;
      block->AutoCompAltText = data.AltText;
    } else if (block->AutoComp) {
      block->ReleaseAutoCompModule();
    }
  }
};

void InstallRoundTripParts() {
  static TRoundTripModelTexts models;
  // Classes and class filters on: both forms carry them.
  static TFakeSchemeProgramServices program({.ClassesOn = true, .FiltersOn = true});
  RegisterBuiltInVarKinds();
  InstallProgramBlockCreation();
  InstallConnectionKinds();
  InstallPictureLibraryHooks();
  InstallProgramBlockStorage();
  InstallSubsystemPrintLayoutText();
  InstallBlockModelTextHooks(&models);
  InstallSchemeProgramServices(&program);
}

void ResetRoundTripState() {
  BitmapPool().Clear();
  GlobalDataDirectory.Clear();
  SchemeClasses().Clear();
  SchemeClassFilters().Clear();
}

// One reading: the tree with the types and line styles it read.
struct TRoundTripScheme {
  TStructHolder Types;
  TLineStyleHolder Styles;
  std::unique_ptr<TMacroBlock> Parent;
  std::unique_ptr<TBlock> Block;
  TMacroBlock* Root() { return dynamic_cast<TMacroBlock*>(Block.get()); }
  ~TRoundTripScheme() {
    // The block leaves its parent before the parent goes.
    Block.reset();
    Parent.reset();
  }
};

std::unique_ptr<TRoundTripScheme> ReadRoundTrip(std::string bytes, bool underParent, bool whole) {
  auto scheme = std::make_unique<TRoundTripScheme>();
  if (underParent) scheme->Parent = std::make_unique<TMacroBlock>(nullptr, "P", false);
  TLocalMemIO in;
  in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
  TFileLoadParameters params;
  params.ShowMessages = false;
  params.WholeScheme = whole;
  params.Structs = &scheme->Types;
  params.LineStyles = &scheme->Styles;
  params.FileName = QStringLiteral("fuzz.scheme");
  scheme->Block.reset(LoadSchemeStream(scheme->Parent.get(), &in, params));
  return scheme;
}

// A text without its version line (it carries the time of the save).
std::string WithoutVersionLine(std::string text) {
  const size_t first = text.find('\n');
  const size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
  if (second != std::string::npos) text.erase(first + 1, second - first);
  return text;
}

// The text form without its version line.
std::string RoundTripText(TRoundTripScheme& scheme) {
  TFuzzOutput out;
  FUZZ_CHECK(SaveSchemeText(true, scheme.Root(), 0, &scheme.Types, QString(), &out, true, false,
                            &scheme.Styles));
  return WithoutVersionLine(out.Bytes());
}

std::string RoundTripBinary(TRoundTripScheme& scheme) {
  TFuzzOutput out;
  FUZZ_CHECK(WriteSchemeBin(&out, scheme.Root(), &scheme.Types, true, &scheme.Styles));
  return out.Bytes();
}

// A model block without variables comes only from a binary form (the block
// is made with its signals "Start" and "Ready", and a text without a
// variables section leaves them): its text form gains the two signals.
bool HasModelBlockWithoutVars(TBlock* block) {
  if (block->GetKind() == bkModel && !block->VarStruct) return true;
  if (auto* subsystem = dynamic_cast<TMacroBlock*>(block))
    for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
      if (HasModelBlockWithoutVars(child)) return true;
  return false;
}

// The binary form of a font has no size in points, only its height: a
// text font given by its size reads back from the binary form as that
// height. Both texts compared name every font by its height.
std::string FontsByHeight(const std::string& text) {
  static const std::regex size(R"((font "(?:[^"\\]|\\.)*") size (-?[0-9]{1,9}))");
  std::string out;
  auto last = text.cbegin();
  for (auto it = std::sregex_iterator(text.begin(), text.end(), size); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    out.append(last, m[0].first);
    out += m[1].str() + " height " +
           std::to_string(-int64_t(FontHeightFromPoints(std::stoi(m[2].str()))));
    last = m[0].second;
  }
  out.append(last, text.cend());
  return out;
}

// The sections only a text scheme has (a binary scheme carries none of
// them, its bitmaps and pictures travel inside the bodies), and the blank
// lines between sections: left out of both texts compared.
std::string WithoutTextOnlySections(const std::string& text) {
  static const char* const kTextOnly[] = {"transid", "languages", "classes",
                                          "classfilters", "global", "schemeglobal"};
  std::string out;
  bool dropping = false;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string_view line(text.data() + start, end - start);
    start = end;
    if (line.find_first_not_of("\r\n") == std::string_view::npos) continue;
    if (line[0] != ' ' && line[0] != '\t') {
      const std::string_view word = line.substr(0, line.find_first_of(" \t\r\n"));
      dropping = false;
      for (const char* name : kTextOnly) dropping = dropping || word == name;
    }
    if (!dropping) out.append(line);
  }
  return out;
}

// A print layout's field position is written as integers whenever the
// stored reals are not 0: positions below 1 (a binary form can carry them)
// are written as "pos 0 0", which reads back as no position at all. Left
// out of both texts compared.
std::string WithoutZeroFieldPositions(const std::string& text) {
  std::string out = text;
  static const std::string kZero = " pos 0 0\r\n";
  for (size_t at = out.find(kZero); at != std::string::npos; at = out.find(kZero, at)) {
    const size_t lineStart = out.rfind('\n', at) + 1;  // npos + 1 is 0
    const size_t first = out.find_first_not_of(' ', lineStart);
    if (out.compare(first, 12, "field scale ") == 0)
      out.erase(at, kZero.size() - 2);
    else
      at += kZero.size();
  }
  return out;
}

// The text's lines, each with its line end.
std::vector<std::string_view> TextLines(const std::string& text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.emplace_back(text.data() + start, end - start);
    start = end;
  }
  return lines;
}

size_t Indent(std::string_view line) {
  const size_t n = line.find_first_not_of(' ');
  return n == std::string_view::npos ? line.size() : n;
}

// The blocks' pictures written in place of their numbers in the "pictures"
// section. Which pictures share an entry follows from the pictures as they
// are in memory, where two may differ in what no text shows (an empty
// nested picture, say): read back, they are one entry. The pictures
// themselves are compared, not their numbering.
std::string WithPicturesInPlace(const std::string& text) {
  const std::vector<std::string_view> lines = TextLines(text);
  std::map<std::string, std::vector<std::string>> entries;  // by number: lines, indent from 0
  std::vector<bool> inSection(lines.size(), false);
  std::string current;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("pictures", 0) != 0) continue;
    for (size_t j = i; j < lines.size() && (j == i || Indent(lines[j]) > 0); ++j) {
      inSection[j] = true;
      const std::string_view line = lines[j];
      if (Indent(line) < 2) continue;
      std::string_view body = line.substr(2);
      if (Indent(line) == 2 && body.rfind("picture id ", 0) == 0) {
        const std::string_view rest = body.substr(11);
        const size_t digits = rest.find_first_not_of("0123456789");
        current = std::string(rest.substr(0, digits));
        entries[current].push_back("picture" + std::string(rest.substr(digits)));
      } else if (!current.empty()) {
        entries[current].emplace_back(body);
      }
    }
    break;
  }
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (inSection[i]) continue;
    const std::string_view line = lines[i];
    const size_t indent = Indent(line);
    std::string_view trimmed = line.substr(indent);
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r'))
      trimmed.remove_suffix(1);
    if (trimmed.rfind("picture id ", 0) == 0 && trimmed.size() > 15 &&
        trimmed.substr(trimmed.size() - 4) == " end") {
      const auto found = entries.find(std::string(trimmed.substr(11, trimmed.size() - 15)));
      if (found != entries.end()) {
        for (const std::string& entryLine : found->second)
          out += std::string(indent, ' ') + entryLine;
        continue;
      }
    }
    out.append(line);
  }
  return out;
}

// A text as the checks compare it.
std::string ComparedText(const std::string& text) {
  return WithoutZeroFieldPositions(WithPicturesInPlace(text));
}

// The file read as a run without windows reads a scheme and saved over
// `saveAs` as it saves one; false when it read no scheme. `stable`, when
// given, tells whether the saved text must read back to itself: not when a
// model block came without variables (see HasModelBlockWithoutVars).
bool WindowlessReadAndSave(const QString& file, const QString& saveAs,
                           bool* stable = nullptr) {
  TFileLoadParameters params;
  PrepareWindowlessSchemeLoad(params, file);
  std::unique_ptr<TBlock> root(LoadSchemeFile(nullptr, params));
  auto* scheme = dynamic_cast<TMacroBlock*>(root.get());
  if (!scheme) return false;
  if (stable) *stable = !HasModelBlockWithoutVars(scheme);
  std::string reason;
  FUZZ_CHECK(SaveWindowlessSchemeText(scheme, saveAs, &reason, file));
  return true;
}

void CheckWindowlessSaves(const std::string& bytes) {
  const std::string folder = FuzzMakeInputFolder("windowless");
  const QString base = QString::fromStdString(folder) + u'/';
  const QString read = base + QStringLiteral("read.txt");
  const QString first = base + QStringLiteral("first.txt");
  const QString second = base + QStringLiteral("second.txt");
  {
    QFile file(read);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly));
    FUZZ_CHECK(file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()));
  }
  SchemeStructTypes.Clear();
  SchemeLineStyles().Clear();
  ResetRoundTripState();
  bool stable = false;
  if (WindowlessReadAndSave(read, first, &stable)) {
    SchemeStructTypes.Clear();
    SchemeLineStyles().Clear();
    ResetRoundTripState();
    FUZZ_CHECK(WindowlessReadAndSave(first, second));
    if (stable)
      FuzzCheckRewrite(ComparedText(WithoutVersionLine(FuzzReadFile(first))),
                       ComparedText(WithoutVersionLine(FuzzReadFile(second))),
                       "a scheme saved without windows, read and saved again");
  }
  // The saves wrote only the two files in the input's folder.
  const QStringList names = QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                 QDir::Hidden | QDir::System);
  for (const QString& name : names)
    FUZZ_CHECK(name == QLatin1String("read.txt") || name == QLatin1String("first.txt") ||
               name == QLatin1String("second.txt"));
  SchemeStructTypes.Clear();
  SchemeLineStyles().Clear();
  FuzzRemoveFolder(folder);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  InstallRoundTripParts();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput input(data, size);
  const uint8_t mode = input.Byte();
  const std::string bytes = input.Rest();
  InstallRoundTripParts();
  ResetRoundTripState();
  std::string text;
  std::string binary;
  {
    auto first = ReadRoundTrip(bytes, (mode & 1) != 0, (mode & 2) != 0);
    if (first->Root() && !HasModelBlockWithoutVars(first->Root())) {
      text = RoundTripText(*first);
      binary = RoundTripBinary(*first);
    }
  }
  if (!text.empty()) {
    ResetRoundTripState();
    {
      auto fromText = ReadRoundTrip(text, false, true);
      FUZZ_CHECK(fromText->Root() != nullptr);
      FuzzCheckRewrite(ComparedText(text), ComparedText(RoundTripText(*fromText)),
                       "a text scheme read back");
    }
    ResetRoundTripState();
    {
      auto fromBinary = ReadRoundTrip(binary, false, true);
      FUZZ_CHECK(fromBinary->Root() != nullptr);
      FuzzCheckRewrite(binary, RoundTripBinary(*fromBinary), "a binary scheme read back");
      FuzzCheckRewrite(FontsByHeight(WithoutTextOnlySections(ComparedText(text))),
                       FontsByHeight(WithoutTextOnlySections(
                           ComparedText(RoundTripText(*fromBinary)))),
                       "the text form of the binary read back");
    }
  }
  ResetRoundTripState();
  if (mode & 4) CheckWindowlessSaves(bytes);
  ResetRoundTripState();
  return 0;
}

#pragma once
// Opening the files that hold a scheme, one block or a block picture: the
// nine-character signature (after an optional UTF-8 byte-order mark)
// chooses the binary or text reader of the kind, which reads the
// top-level sections and hands their bodies to their owners.
//
// Signatures: "EXPSYSBN2", "EXPSYSTXT", "EXPSYSUT8" (schemes), "EXPBLKBN2",
// "EXPBLKTXT", "EXPBLKUT8" (blocks), "EXPPICBN2", "EXPPICTXT",
// "EXPPICUT8" (pictures). The TXT kinds are 8-bit text unless a byte-order
// mark precedes them; the UT8 kinds are always UTF-8.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

#include "scheme/load_parameters.h"
#include "scheme_files/picture_file_reader.h"

class TBaseIO;
class TBlock;
class TGraphContainer;
class TLineStyleHolder;
class TMacroBlock;
class TTextFileStack;

// Codes of the whole-file operations in the load context.
inline constexpr int32_t kLoadContextSchemeSave = 2;
inline constexpr int32_t kLoadContextInsertFile = 7;
inline constexpr int32_t kLoadContextBlockFileSave = 8;

// The options of one file load beside those every block reader takes.
struct TFileLoadParameters : TLoadParameters {
  TFileLoadParameters();
  // The file (messages; its folder is the base of relative names).
  QString FileName;
  // Receives the line styles; null: they are not read.
  TLineStyleHolder* LineStyles = nullptr;
  // Read the additional part (layer window, windows, configurations).
  bool LoadAdditional = true;
  // Show message boxes and the error list; else failures are only
  // recorded.
  bool ShowMessages = true;
  // Set by the readers when the load failed.
  bool Failed = false;
  // The file is the whole scheme: ids kept, the "transid" and
  // "languages" sections read, scheme global parameters replaced.
  bool WholeScheme = false;
  // The load errors of the last text read (kept for callers that do not
  // show them).
  QStringList Errors;
  std::vector<int32_t> ErrorLines;
  // A text declared UTF-8 whose bytes are not: the first such line (0:
  // none). What could not be decoded was read as U+FFFD, so writing the
  // scheme back would not give those bytes again; a load error says so.
  int32_t NonUtf8Line = 0;
};

// A scheme's root (a block file: the block under `parent`), or null. The
// new root is published through `rootOut` before its body is read.
TBlock* LoadSchemeFile(TMacroBlock* parent, TFileLoadParameters& params,
                       std::string* signature = nullptr, TBlock** rootOut = nullptr);
// The same over an open stream that stands at the signature (null: a
// read failure).
TBlock* LoadSchemeStream(TMacroBlock* parent, TBaseIO* stream, TFileLoadParameters& params,
                         std::string* signature = nullptr, TBlock** rootOut = nullptr);
// A text scheme held in memory.
TBlock* LoadSchemeTextFromMem(TMacroBlock* parent, const char* data, int32_t length,
                              TFileLoadParameters& params, std::string* signature = nullptr,
                              TBlock** rootOut = nullptr);
// A text scheme delivered through a file descriptor (a pipe) that will
// deliver `length` bytes; what the reader leaves of them is read and
// dropped, so the writer at the other end is never left blocked.
TBlock* LoadSchemeTextFromHandle(TMacroBlock* parent, int fd, int64_t length,
                                 TFileLoadParameters& params, std::string* signature = nullptr,
                                 TBlock** rootOut = nullptr);

// Asks whether the additional part of a binary scheme is to be read; the
// shell installs the question while its setting asks for one (without a
// question the part is read).
using TAdditionalLoadQuestion = bool (*)();
TAdditionalLoadQuestion InstallAdditionalLoadQuestion(TAdditionalLoadQuestion question);

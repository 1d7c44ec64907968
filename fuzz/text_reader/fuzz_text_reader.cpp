// The keyword text reader as the text formats meet it: a file's bytes arrive
// through a memory stream, a file stream, a pipe that cannot tell its length,
// or a buffer read in place; lines are taken with or without comment
// skipping, and each word is read by one of the typed readers the formats use
// (words, values joined over lines, integers, reals, colours) or matched
// against the keyword table. Every source gives the same lines as a memory
// stream does.
//
// Input: a mode byte, eight action bytes (cycled over the words), the text.
// The rest of the input, as one value, must also survive the writers'
// quoting: written as a keyword line (in pieces joined over several lines
// when long) and read back, it gives the same bytes.

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/utf_codec.h"
#include "fuzz_support.h"

namespace {

// Reads every line and every word of the open text.
void ReadEverything(TTextFileStack& stack, const std::string& actions) {
  size_t step = 0;
  int32_t lines = 0;
  while (stack.NextLine((actions[0] & 1) != 0) && ++lines < 100000) {
    const char* cursor = nullptr;
    for (int32_t words = 0; words < 10000; ++words) {
      const char* line = stack.LineChars();
      const char* before = cursor ? cursor : line;
      if (*before == 0) break;
      const uint8_t action = static_cast<uint8_t>(actions[step++ % actions.size()]);
      switch (action % 8) {
        case 0:
          stack.ReadWord(cursor);
          break;
        case 1: {
          // A value may continue on the next lines: cursors into the old
          // line are gone afterwards.
          const std::string value = stack.ReadValue(cursor);
          UnescapeTextValue(value);
          break;
        }
        case 2: {
          int32_t value = 0;
          stack.ReadInt(cursor, &value);
          break;
        }
        case 3: {
          double value = 0;
          stack.ReadDouble(cursor, &value, (action & 8) != 0);
          break;
        }
        case 4: {
          uint32_t color = 0;
          stack.ReadColor(cursor, &color);
          break;
        }
        case 5: {
          const char* const* table = TextKeywordTable();
          for (int32_t k = 0; k < kTextKeywordCount; ++k) {
            int32_t skip = -1;
            if (MatchTextKeyword(before, table[k], &skip)) {
              const int32_t length = static_cast<int32_t>(std::strlen(table[k]));
              FUZZ_CHECK(skip == length || skip == length + 1);
              FUZZ_CHECK(std::strlen(before) >= static_cast<size_t>(skip));
            }
          }
          stack.SkipWord(cursor);
          break;
        }
        case 6:
          stack.SkipWord(cursor);
          break;
        default: {
          std::string value;
          stack.ReadValue(cursor, value);
          break;
        }
      }
      // Readers that refuse a word leave the cursor: move on by one word.
      if (cursor == before || (cursor == nullptr && before == stack.LineChars())) {
        stack.SkipWord(cursor);
        const char* now = cursor ? cursor : stack.LineChars();
        if (now == before) break;
      }
    }
    if ((actions[1] & 3) == 0 && stack.HasErrors() == false) stack.SyntaxError("fuzz");
  }
}

// A value written by the quoting writers reads back as itself.
void CheckQuotedValue(const std::string& value, int32_t indentation, int32_t longest) {
  if (value.find('\0') != std::string::npos) return;
  // Only texts that are valid UTF-8: others are read as replacement marks.
  if (UStrToUtf8(Utf8ToUStr(value)) != value) return;
  std::string text = "begin\r\n" + TextKeywordString(Kw_name, value) + "\r\n" + Kw_name + " " +
                     QuoteLongTextValue(value, indentation, longest) + "\r\nend\r\n";
  TLocalMemIO io;
  io.Attach(text.data(), static_cast<int32_t>(text.size()));
  TTextFileStack stack;
  stack.OpenStream(&io, QStringLiteral("quoted"), false);
  FUZZ_CHECK(stack.NextLine(true) && stack.Line() == "begin");
  for (int i = 0; i < 2; ++i) {
    FUZZ_CHECK(stack.NextLine(true));
    int32_t skip = 0;
    FUZZ_CHECK(MatchTextKeyword(stack.LineChars(), Kw_name, &skip));
    const char* cursor = stack.LineChars() + skip;
    FUZZ_CHECK(UnescapeTextValue(stack.ReadValue(cursor)) == value);
  }
  FUZZ_CHECK(stack.NextLine(true) && stack.Line() == "end");
}

// Every line of the text as a memory stream delivers it.
std::vector<std::string> StreamLines(std::string text, bool ansi) {
  TLocalMemIO io;
  io.Attach(text.data(), static_cast<int32_t>(text.size()));
  TTextFileStack stack;
  stack.OpenStream(&io, QStringLiteral("lines"), ansi);
  std::vector<std::string> lines;
  while (stack.ReadLine()) lines.push_back(stack.Line());
  return lines;
}

// Every line as the given stack delivers it from its source.
std::vector<std::string> Lines(TTextFileStack& stack) {
  std::vector<std::string> lines;
  while (stack.ReadLine()) lines.push_back(stack.Line());
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  std::string actions = in.Bytes(8);
  actions.resize(8, '\0');
  std::string text = in.Rest();
  const bool ansi = (mode & 4) != 0;

  // Whatever the source, the reader gives the same lines: a file and a
  // pipe read in pieces of their own, a buffer in place (where 0 bytes are
  // blanks and no byte-order mark is looked for).
  const std::vector<std::string> expected = StreamLines(text, ansi);
  const bool plainBuffer = text.find('\0') == std::string::npos && text.compare(0, 3, "\xEF\xBB\xBF") != 0;

  TTextFileStack stack;
  stack.SetCommentSkipping((mode & 8) == 0);
  switch (mode & 3) {
    case 0: {
      TLocalMemIO io;
      io.Attach(text.data(), static_cast<int32_t>(text.size()));
      stack.OpenStream(&io, QStringLiteral("memory.txt"), ansi);
      ReadEverything(stack, actions);
      stack.Clear();
      break;
    }
    case 1: {
      const QString path = FuzzWriteFile(QStringLiteral("text.txt"), text);
      {
        TFileIO file(path, TFileIO::ModeRead);
        stack.OpenStream(&file, path, ansi);
        FUZZ_CHECK(Lines(stack) == expected);
        stack.Clear();
      }
      TFileIO file(path, TFileIO::ModeRead);
      stack.OpenStream(&file, path, ansi);
      ReadEverything(stack, actions);
      stack.Clear();
      break;
    }
    case 2: {
      // A pipe holds at least 64 KiB, so one write never blocks.
      int fds[2];
      if (text.size() > 60000 || pipe(fds) != 0) return 0;
      const bool whole = write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
      close(fds[1]);
      if (whole) {
        THandleInput input(fds[0]);
        stack.OpenStream(&input, QStringLiteral("pipe"), ansi);
        FUZZ_CHECK(Lines(stack) == expected);
        stack.Clear();
      }
      close(fds[0]);
      break;
    }
    default: {
      std::string copy = text;
      stack.OpenBuffer(copy.data(), static_cast<int32_t>(copy.size()), QStringLiteral("buffer"),
                       ansi);
      if (plainBuffer) FUZZ_CHECK(Lines(stack) == expected);
      stack.Clear();
      copy = text;
      stack.OpenBuffer(copy.data(), static_cast<int32_t>(copy.size()), QStringLiteral("buffer"),
                       ansi);
      ReadEverything(stack, actions);
      stack.Clear();
      break;
    }
  }
  CheckQuotedValue(text, static_cast<int8_t>(actions[2]) % 8, 5 + actions[3] % 64);
  return 0;
}

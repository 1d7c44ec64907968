#include "connections/conn_user_text_frame_state.h"

#include <charconv>

#include "connections/conn_user_text.h"
#include "connections/plain_connection.h"

namespace {

// A whole decimal number, else 0 (option files written by hand may hold
// anything).
int32_t UserTextFrameNumber(const std::string& line) {
  const std::string t = TrimLabelBlanks(line);
  int32_t value = 0;
  const char* first = t.data();
  const char* last = t.data() + t.size();
  if (first != last && *first == '+') ++first;
  const auto res = std::from_chars(first, last, value);
  if (res.ec != std::errc() || res.ptr != last) return 0;
  return value;
}

// Splits at LF. The option text separates its lines with CR LF, so one CR
// before each LF belongs to the separator (`dropCr`); the memo's own text
// joins its lines with a bare LF, and a CR there is part of the line.
std::vector<std::string> UserTextFrameSplit(const std::string& text, bool dropCr) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (dropCr && end < text.size() && !line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string TrimLabelBlanks(const std::string& text) {
  size_t b = 0;
  size_t e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= 0x20) ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= 0x20) --e;
  return text.substr(b, e - b);
}

void TConnUserTextFrameState::Reset() {
  Text.clear();
  NeedsTranslation = false;
  AlignmentIndex = 1;
}

std::vector<std::string> TConnUserTextFrameState::MemoLines() const {
  return UserTextFrameSplit(Text, false);
}

void TConnUserTextFrameState::SetMemoLines(const std::vector<std::string>& lines) {
  Text.clear();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) Text += '\n';
    Text += lines[i];
  }
  // A final LF starts no line of its own, so an empty last line needs one
  // more: otherwise every save and load would drop a trailing empty line.
  if (!lines.empty() && lines.back().empty()) Text += '\n';
}

bool TConnUserTextFrameState::ClearEnabled() const {
  return Editable && !TrimLabelBlanks(Text).empty();
}

void TConnUserTextFrameState::LoadFromConnection(const TPlainConnection& conn) {
  TConnUserText* label = conn.Label.get();
  ShowText = label && (conn.Flags & cfLabelShown) != 0;
  NeedsTranslation = (conn.Flags & cfLabelNoTranslate) == 0;
  if (label) {
    Text = label->Text.GetUtf8();
    AlignmentIndex = label->Alignment < -1 ? 0 : label->Alignment > 1 ? 2 : label->Alignment + 1;
  } else {
    Text.clear();
    AlignmentIndex = 1;
  }
}

void TConnUserTextFrameState::StoreToConnection(TPlainConnection& conn) const {
  std::string text = TrimLabelBlanks(Text);
  std::string joined;
  joined.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    joined += text[i];
  }
  conn.SetUserText(joined, AlignmentIndex - 1);
  if (conn.Label) {
    conn.Flags = ShowText ? (conn.Flags | cfLabelShown) : (conn.Flags & ~cfLabelShown);
    if (ShowText && !NeedsTranslation)
      conn.Flags |= cfLabelNoTranslate;
    else
      conn.Flags &= ~cfLabelNoTranslate;
  } else {
    conn.Flags &= ~(cfLabelShown | cfLabelNoTranslate);
  }
}

std::string TConnUserTextFrameState::SaveToText() const {
  const std::vector<std::string> lines = MemoLines();
  std::string out = std::to_string(lines.size()) + "\r\n";
  for (const std::string& line : lines) out += line + "\r\n";
  out += ShowText ? "1\r\n" : "0\r\n";
  out += NeedsTranslation ? "1\r\n" : "0\r\n";
  out += std::to_string(AlignmentIndex) + "\r\n";
  return out;
}

void TConnUserTextFrameState::LoadFromText(const std::string& text) {
  const std::vector<std::string> lines = UserTextFrameSplit(text, true);
  Reset();
  size_t next = 0;
  int32_t count = lines.empty() ? 0 : UserTextFrameNumber(lines[next++]);
  std::vector<std::string> memo;
  while (count-- > 0 && next < lines.size()) memo.push_back(lines[next++]);
  SetMemoLines(memo);
  if (next < lines.size()) ShowText = UserTextFrameNumber(lines[next++]) != 0;
  if (next < lines.size()) NeedsTranslation = UserTextFrameNumber(lines[next++]) != 0;
  if (next < lines.size()) {
    // An index outside the three items keeps the centred default rather
    // than leaving no alignment to store.
    const int32_t index = UserTextFrameNumber(lines[next++]);
    if (index >= 0 && index <= 2) AlignmentIndex = index;
  }
}

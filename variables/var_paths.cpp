/*
 * Cuts path texts such as m[2,3].f into names, indices and remainders purely by scanning
 * characters; no variable is looked up and brackets are not matched by kind. The splitters cut at
 * the first separator, dropping a dot but leaving a bracket on the remainder, so a path can be
 * peeled level by level. Index numbers go through LeadingInt, which clamps instead of overflowing.
 */
#include "variables/var_paths.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace {

bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The C conversion's reading: blanks, a sign, digits; clamped to 32 bits.
int32_t LeadingInt(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t value = 0;
  while (IsDigit(*p)) {
    // Stops accumulating once the value is past the 32-bit range, so a long run of digits cannot
    // overflow the 64-bit value; the remaining digits are still stepped over and the clamp below
    // settles the result.
    if (value <= int64_t(std::numeric_limits<int32_t>::max()) + 1) value = value * 10 + (*p - '0');
    ++p;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}

}  // namespace

int32_t PathElementCount(const char* path) {
  if (!path || !*path) return 0;
  // For s.m[1,1].f this gives 1 + 1 + 2 + 1 = 5. A bracket counts two even with one index inside,
  // so v[4] gives 3.
  int32_t count = (path[0] == '(' || path[0] == '[') ? 0 : 1;
  for (const char* p = path; *p; ++p) {
    if (*p == '.')
      count += 1;
    else if (*p == '(' || *p == '[')
      count += 2;
  }
  return count;
}

int32_t PathElementCount(const std::string& path) { return PathElementCount(path.c_str()); }

void SplitPathHead(const std::string& path, std::string& head, std::string& rest) {
  const size_t at = path.find_first_of(".([");
  if (at == std::string::npos) {
    head = path;
    rest.clear();
    return;
  }
  // head is written before path is read again, so head must not be the same string as path;
  // SplitVarPath allows that. A path like .x gives an empty head here.
  head = path.substr(0, at);
  rest = path.substr(path[at] == '.' ? at + 1 : at);
}

// For v[4].f the outputs are v, the bracket, 4 and "].f": the closing bracket stays in `after`.
// Without a bracket the outputs are left as they were.
bool SplitIndexedName(const std::string& text, std::string& name, char& bracket,
                      int32_t& number, std::string& after) {
  const size_t at = text.find_first_of("([");
  if (at == std::string::npos) return false;
  name = text.substr(0, at);
  bracket = text[at];
  const char* end = nullptr;
  number = ParseIntSkipBlanks(text.c_str() + at + 1, &end);
  after = end;
  return true;
}

bool IndexPartOf(const std::string& text, std::string& part) {
  const size_t open = text.find_first_of("([");
  if (open == std::string::npos) return false;
  // Either closing character ends the part, whatever opened it, and nesting is not followed:
  // a[b[1]] gives [b[1].
  const size_t close = text.find_first_of(")]", open + 1);
  part = close == std::string::npos ? text.substr(open) : text.substr(open, close - open + 1);
  return true;
}

int32_t ParseIntSkipBlanks(const char* text, const char** end) {
  if (!text) {
    if (end) *end = text;
    return 0;
  }
  const int32_t value = LeadingInt(text);
  const char* p = text;
  while (IsSpaceOrTab(*p) || IsDigit(*p)) ++p;
  // The end lies behind blanks after the number as well: for " 4 ,2" the value is 4 and the end is
  // at the comma.
  if (end) *end = p;
  return value;
}

void SplitVarPath(const std::string& path, std::string* head, std::string* rest) {
  const size_t at = path.find_first_of("(.[");
  if (at == std::string::npos || at == 0) {
    if (head) *head = path;
    if (rest) rest->clear();
    return;
  }
  // Copies first: the outputs may alias the path.
  std::string h = path.substr(0, at);
  std::string r = path.substr(path[at] == '.' ? at + 1 : at);
  if (head) *head = std::move(h);
  if (rest) *rest = std::move(r);
}

bool PathStartsWithName(const char* name, const char* path, int32_t length) {
  if (name == nullptr || path == nullptr) return false;
  const size_t n = length < 0 ? std::strlen(name) : static_cast<size_t>(length);
  // strncmp also reports equality when both texts end before n, so the length check is what keeps
  // path[n] inside the path.
  if (std::strncmp(name, path, n) != 0 || std::strlen(path) < n) return false;
  const char after = path[n];
  // The following character must end the name: m matches m[1] but not mass.
  return after == 0 || std::strchr(" ()[].", after) != nullptr;
}

std::string EmptyBracketIndices(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    out += path[i];
    if (path[i] != '[') continue;
    const size_t close = path.find(']', i + 1);
    out += ']';
    if (close == std::string::npos) break;
    // Continues at the closing bracket, which the loop increment then skips because it has already
    // been appended.
    i = close;
  }
  return out;
}

std::string TailFrom(const std::string& text, int32_t position) {
  const size_t from = position < 1 ? 0 : static_cast<size_t>(position) - 1;
  return from >= text.size() ? std::string() : text.substr(from);
}

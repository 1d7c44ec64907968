/*
 * Cuts texts apart: into key and value, into list pieces, out of enclosing brackets, into
 * initializer items and into display lines of a given width. No function keeps state between
 * calls. MeasureInitializerItem and FitTextLine hand back pointers into the text they were given,
 * from which a caller can go on, so that text must outlive them. For a null text these pointers
 * refer to an empty literal.
 */
#include "foundation/text_split.h"

#include <cstring>

#include "foundation/utf_codec.h"

namespace {

// Without the unsigned cast, bytes of non-ASCII characters would be negative where char is signed
// and would be trimmed as control characters.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlankOrControl(s[b])) ++b;
  while (e > b && IsBlankOrControl(s[e - 1])) --e;
  return s.substr(b, e - b);
}

size_t FindSeparator(const std::string& text, const char* separators) {
  if (!separators || !*separators) return std::string::npos;
  // strchr also finds the terminator of the separator list, so a zero byte in the text has to be
  // ruled out first.
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] != '\0' && std::strchr(separators, text[i])) return i;
  return std::string::npos;
}

bool IsSeparator(char c, const char* separators) {
  return c != '\0' && separators && std::strchr(separators, c);
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Bytes of the UTF-8 sequence that starts at text[0], at most `available`.
size_t FirstCharLength(const char* text, size_t available) {
  if (available == 0) return 0;
  TCodePoint cp = 0;
  const int n = DecodeUtf8CharBounded(&cp, text, available);
  // Bytes that do not decode count as one character of one byte, so a caller stepping by this
  // length still advances.
  if (n <= 0) return 1;
  return static_cast<size_t>(n) > available ? available : static_cast<size_t>(n);
}

bool IsLineBreakChar(char c) { return c == ' ' || c == ',' || c == ';' || c == ':' || c == ')'; }

}  // namespace

// Works on a trimmed copy, so key or value may be the same string as the text. With "=" as
// separator, " a = b=c " gives "a" and "b=c" and returns "="; a return of 0 means that no
// separator was found.
char SplitKeyValue(const std::string& text, std::string& key, std::string& value,
                   const char* separators) {
  const std::string t = Trim(text);
  key.clear();
  value.clear();
  if (t.empty()) return 0;
  const size_t p = FindSeparator(t, separators);
  if (p == std::string::npos) {
    key = t;
    return 0;
  }
  key = Trim(t.substr(0, p));
  value = Trim(t.substr(p + 1));
  return t[p];
}

// Nothing is trimmed here. The head must not be the same string as the text, because the tail is
// cut from the text after the head is set.
void SplitAtFirstSeparator(const std::string& text, std::string& head, std::string& tail,
                           const char* separators) {
  const size_t p = FindSeparator(text, separators);
  if (p == std::string::npos) {
    head = text;
    tail.clear();
    return;
  }
  head = text.substr(0, p);
  tail = text.substr(p + 1);
}

int32_t SplitTextToList(const std::string& text, std::vector<std::string>* list,
                        const char* separators, bool trimPieces) {
  if (!list) return 0;
  list->clear();
  size_t i = 0;
  while (i < text.size()) {
    // Runs of separators produce no empty pieces: "a,,b" gives two. Trimming comes after the
    // cutting, so with trimPieces "a, ,b" gives three, the middle one empty.
    if (IsSeparator(text[i], separators)) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && !IsSeparator(text[j], separators)) ++j;
    std::string piece = text.substr(i, j - i);
    list->push_back(trimPieces ? Trim(piece) : std::move(piece));
    i = j;
  }
  return static_cast<int32_t>(list->size());
}

// A close of 0 asks only whether the first character can open a pair.
bool IsBracketPair(char open, char close) {
  switch (open) {
    case '(': return close == ')' || close == 0;
    case '[': return close == ']' || close == 0;
    case '{': return close == '}' || close == 0;
    case '<': return close == '>' || close == 0;
    case '"':
    case '\'':
    case '/': return close == open || close == 0;
    default: return false;
  }
}

bool HasEnclosingPair(const std::string& text, char* open) {
  if (open) *open = 0;
  // A bare pair such as "()" does not count as enclosing, so StripEnclosingPair leaves it as it
  // is.
  if (text.size() <= 2) return false;
  if (!IsBracketPair(text.front(), text.back())) return false;
  if (open) *open = text.front();
  return true;
}

std::string StripEnclosingPair(const std::string& text, char* open, char* close) {
  if (open) *open = 0;
  if (close) *close = 0;
  if (text.size() <= 2 || !IsBracketPair(text.front(), text.back())) return text;
  if (open) *open = text.front();
  if (close) *close = text.back();
  return text.substr(1, text.size() - 2);
}

// The pair of the first text wins, and that of the second serves when the first has none: "(a)"
// and "[b]" joined with "," give "(a,b)", while "a" and "[b]" give "[a,b]". If either text is
// empty, the other is returned unchanged, without trimming.
std::string JoinEnclosed(const std::string& first, const std::string& second,
                         const char* separator, char* open) {
  if (!first.empty() && !second.empty()) {
    char open1 = 0, close1 = 0, open2 = 0, close2 = 0;
    const std::string inner1 = Trim(StripEnclosingPair(first, &open1, &close1));
    const std::string inner2 = Trim(StripEnclosingPair(second, &open2, &close2));
    const char o = open1 ? open1 : open2;
    const char c = open1 ? close1 : close2;
    std::string result;
    if (o) result += o;
    result += inner1;
    if (separator) result += separator;
    result += inner2;
    if (o) result += c;
    if (open) *open = o;
    return result;
  }
  const std::string& only = first.empty() ? second : first;
  HasEnclosingPair(only, open);
  return only;
}

// Finds the end of one item, which is a comma, a closing brace or the end of the text outside all
// nesting, and counts its elements. "{1, {2, 3}}, x" ends before ", x" with a count of 2, "{}"
// counts 0 and a plain "5" counts 1. A failure returns false with end equal to start and a count
// of 0.
bool MeasureInitializerItem(const char* text, const char** start, const char** end,
                            int32_t* count) {
  const char* p = text ? text : "";
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  if (start) *start = p;
  if (end) *end = p;
  if (count) *count = 0;
  if (!*p) return true;

  int depth = 0;
  bool inBrackets = false;
  bool counting = true;
  bool empty = true;
  int32_t commas = 0;
  for (;; ++p) {
    const char c = *p;
    if (c == '\0' || c == ',' || c == '}') {
      if (depth > 0) {
        if (c == '\0') return false;
        if (c == ',') {
          // Only commas directly inside the outermost braces separate elements, so in "{f(1,2),
          // 3}" the comma between 1 and 2 is left out and the count is 2.
          if (depth == 1 && counting && !inBrackets) ++commas;
        } else {
          --depth;
        }
        continue;
      }
      if (inBrackets) return false;
      if (end) *end = p;
      if (count) *count = empty ? 0 : commas + 1;
      return true;
    }
    switch (c) {
      case ' ':
      case '\t':
      case '\r':
      case '\n':
        break;
      case '"':
        // Commas and brackets inside a quoted text are passed over. The outer loop then steps past
        // the closing quote.
        for (++p; *p != '"' || p[-1] == '\\'; ++p)
          if (!*p) return false;
        empty = false;
        break;
      case '(':
      case '[':
        empty = false;
        if (depth == 0) {
          // An item with a bracket outside all braces, such as "f(1,2)", is a single element
          // however many commas it holds.
          counting = false;
          commas = 0;
        }
        inBrackets = true;
        ++depth;
        break;
      case ')':
      case ']':
        if (depth == 0) return false;
        inBrackets = false;
        --depth;
        break;
      case '{':
        if (inBrackets) return false;
        ++depth;
        break;
      default:
        empty = false;
        break;
    }
  }
}

// Takes the whole source line when it is narrower than maxWidth. Otherwise it searches for a
// prefix that fits, then moves the cut back to the last break character in it. Calling again with
// next gives the following line.
std::string FitTextLine(const char* text, const TTextWidthFunc& textWidth, int maxWidth,
                        int* width, const char** next) {
  const char* s = text ? text : "";
  // Leading blanks, CRs and other control characters of a line are never
  // shown; skipping them all (not only blanks and CRs) keeps the positions
  // of the measured line and of the text the same.
  while (*s != '\n' && *s != '\0' && IsBlankOrControl(*s)) ++s;
  const char* lineEnd = std::strchr(s, '\n');
  if (!lineEnd) lineEnd = s + std::strlen(s);
  size_t b = static_cast<size_t>(lineEnd - s);
  while (b > 0 && IsBlankOrControl(s[b - 1])) --b;
  const std::string line(s, b);

  auto measure = [&](size_t bytes) { return textWidth(Utf8ToUStr(std::string(s, bytes))); };

  const int fullWidth = measure(b);
  // An empty source line returns an empty text but moves next past its LF, so blank lines survive
  // as lines of their own.
  if (b == 0 || fullWidth < maxWidth) {
    if (width) *width = fullWidth;
    // Past the LF; without one, the end of the line (its trailing blanks
    // included) so that nothing of it comes back on the next call.
    if (next) *next = *lineEnd == '\n' ? lineEnd + 1 : lineEnd;
    return line;
  }

  // Longest prefix that fits, by halving steps on the byte length.
  int64_t step = static_cast<int64_t>(b / 2);
  // With 20 bytes of which 13 fit, the lengths tried are 10, 15, 13 and 14; the step back to 13
  // meets best and ends the search.
  int64_t k = static_cast<int64_t>(b) - step;
  int64_t best = -1;
  for (;;) {
    // Moves back to a character start, so that textWidth never measures half a character.
    while (k > 0 && k < static_cast<int64_t>(b) && IsContinuationByte(line[static_cast<size_t>(k)]))
      --k;
    if (k == 0 || k == best) break;
    const int w = measure(static_cast<size_t>(k));
    if (w > maxWidth) {
      const int64_t h = step / 2;
      if (h != 0) {
        k -= h;
      } else if (best >= 0 && step == 0) {
        k = best;
        break;
      } else {
        k -= 1;
      }
    } else if (w == maxWidth) {
      break;
    } else {
      best = k;
      k += step / 2 != 0 ? step / 2 : 1;
      if (k > static_cast<int64_t>(b)) k = static_cast<int64_t>(b);
    }
    if (k <= 0) break;
    step /= 2;
  }

  size_t cut;
  std::string result;
  if (k > 1) {
    cut = static_cast<size_t>(k);
    // A blank is left for the next line, where it is skipped as a leading one; other break
    // characters stay on this line. If 10 bytes of "one two three" fit, the result is "one two"
    // and next points at the blank before "three". Without a break character the word itself is
    // cut.
    for (int64_t j = k - 1; j >= 0; --j) {
      const char c = line[static_cast<size_t>(j)];
      if (!IsLineBreakChar(c)) continue;
      if (c == ' ')
        cut = j == 0 ? 1 : static_cast<size_t>(j);
      else
        cut = static_cast<size_t>(j) + 1;
      break;
    }
    size_t e = cut;
    while (e > 0 && IsBlankOrControl(line[e - 1])) --e;
    result = line.substr(0, e);
  } else {
    // Even when nothing fits, one character is returned, so next moves on and a caller's loop over
    // the text comes to an end.
    cut = FirstCharLength(s, b);
    result = line.substr(0, cut);
  }
  // Measured again, because the cut and the trimming may have shortened the prefix the search
  // measured.
  if (width) *width = measure(result.size());
  if (next) *next = s + cut;
  return result;
}

std::string FitTextLine(const char* text, const QFontMetrics& metrics, int maxWidth, int* width,
                        const char** next) {
  return FitTextLine(
      text, [&metrics](const QString& t) { return metrics.horizontalAdvance(t); }, maxWidth,
      width, next);
}

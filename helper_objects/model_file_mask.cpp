/*
 * Parses a file mask once into a list of tokens and then matches names against that list, one
 * character at a time. Mask and name are both folded to ASCII upper case, the mask while parsing
 * and the name while comparing. A parsing error clears the valid flag and stops at once, leaving a
 * partial token list that matching never looks at.
 */
#include "helper_objects/model_file_mask.h"

#include <QLocale>

#include "foundation/utf_codec.h"

namespace {

constexpr int kMaxMaskStars = 30;

char32_t MaskFoldAscii(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }

}  // namespace

TModelFileMask::TModelFileMask(const QString& mask) {
  // Working in UTF-32 makes '?' and a set take one whole code point, even one that needs two
  // UTF-16 units.
  const std::u32string chars = mask.toStdU32String();
  int stars = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    TMaskToken token;
    const char32_t c = chars[i];
    if (c == U'*') {
      // Stars are counted before runs are merged, so 31 stars in a row make the mask invalid
      // although they would form a single token.
      if (++stars > kMaxMaskStars) {
        valid_ = false;
        return;
      }
      // A run of stars is one star.
      if (!tokens_.empty() && tokens_.back().Kind == TMaskToken::AnyRun) continue;
      token.Kind = TMaskToken::AnyRun;
    } else if (c == U'?') {
      token.Kind = TMaskToken::AnyOne;
    } else if (c == U'[') {
      token.Kind = TMaskToken::Set;
      size_t j = i + 1;
      if (j < chars.size() && chars[j] == U'!') {
        token.Negated = true;
        ++j;
      }
      bool closed = false;
      while (j < chars.size()) {
        const char32_t first = chars[j];
        // A ']' closes the set even in first place: "[]" matches no character and "[!]" matches
        // any one.
        if (first == U']') {
          closed = true;
          break;
        }
        if (first == U'-') {  // a range needs its first character
          valid_ = false;
          return;
        }
        // "a-z" takes three characters. In "[a-]" the '-' stands before the ']', so 'a' is added
        // alone and the '-' then makes the mask invalid.
        if (j + 2 < chars.size() && chars[j + 1] == U'-' && chars[j + 2] != U']') {
          token.Ranges.emplace_back(MaskFoldAscii(first), MaskFoldAscii(chars[j + 2]));
          j += 3;
        } else {
          token.Ranges.emplace_back(MaskFoldAscii(first), MaskFoldAscii(first));
          ++j;
        }
      }
      if (!closed) {
        valid_ = false;
        return;
      }
      // Leaves i on the ']', which the loop's own increment then skips.
      i = j;
    } else {
      token.C = MaskFoldAscii(c);
    }
    tokens_.push_back(std::move(token));
  }
}

bool TModelFileMask::TokenMatches(const TMaskToken& token, char32_t c) const {
  c = MaskFoldAscii(c);
  switch (token.Kind) {
    case TMaskToken::Char: return token.C == c;
    case TMaskToken::AnyOne: return true;
    case TMaskToken::Set: {
      bool in = false;
      for (const auto& range : token.Ranges)
        if (c >= range.first && c <= range.second) in = true;
      return in != token.Negated;
    }
    case TMaskToken::AnyRun: return false;
  }
  return false;
}

bool TModelFileMask::Matches(const QString& name) const {
  if (!valid_) return false;
  const std::u32string s = name.toStdU32String();
  // Every token but '*' takes one character, so the last star seen is the
  // only point to go back to: linear in practice, never exponential.
  size_t si = 0, ti = 0;
  size_t starToken = std::u32string::npos, starChar = 0;
  while (si < s.size()) {
    if (ti < tokens_.size() && tokens_[ti].Kind == TMaskToken::AnyRun) {
      starToken = ti++;
      starChar = si;
    } else if (ti < tokens_.size() && TokenMatches(tokens_[ti], s[si])) {
      ++ti;
      ++si;
    } else if (starToken != std::u32string::npos) {
      // Lets the last star take one more character and retries the tokens after it. For "*ab"
      // against "aab", 'b' fails at index 1, so matching restarts from index 1 and succeeds.
      ti = starToken + 1;
      si = ++starChar;
    } else {
      return false;
    }
  }
  while (ti < tokens_.size() && tokens_[ti].Kind == TMaskToken::AnyRun) ++ti;
  // Tokens left over other than stars still need a character, so "a?" does not match "a".
  return ti == tokens_.size();
}

bool MatchesFileMask(const std::string& name, const std::string& mask, bool upperCase) {
  QString n = Utf8StrToUnicode(name);
  QString m = Utf8StrToUnicode(mask);
  if (upperCase) {
    n = QLocale::system().toUpper(n);
    m = QLocale::system().toUpper(m);
  }
  return TModelFileMask(m).Matches(n);
}

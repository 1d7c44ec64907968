#pragma once
// File-name masks as the file dialogs and model libraries write them: '*'
// any run of characters (at most 30 in one mask), '?' one character,
// "[...]" one character of a set of characters and ranges "a-z", "[!...]"
// one character not in the set; any other character matches itself, ASCII
// letters without regard to case.

#include <QString>

#include <string>
#include <vector>

class TFileMask {
 public:
  explicit TFileMask(const QString& mask);
  // An unclosed set, a range without a first character or too many '*'.
  bool IsValid() const { return valid_; }
  // False for an invalid mask.
  bool Matches(const QString& name) const;

 private:
  struct TMaskToken {
    enum TKind { Char, AnyRun, AnyOne, Set } Kind = Char;
    char32_t C = 0;
    bool Negated = false;
    std::vector<std::pair<char32_t, char32_t>> Ranges;
  };
  bool TokenMatches(const TMaskToken& token, char32_t c) const;

  std::vector<TMaskToken> tokens_;
  bool valid_ = true;
};

// UTF-8 name and mask; with `upperCase` both are upper-cased by the
// locale's rules first, so every letter compares without regard to case.
bool MatchesFileMask(const std::string& name, const std::string& mask, bool upperCase);

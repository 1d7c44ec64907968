#pragma once
// File-name masks as model libraries give them to the service functions:
// '*' any run of characters (at most 30 in one mask), '?' one character,
// "[...]" one character of a set of characters and ranges "a-z", "[!...]"
// one character not in the set; any other character matches itself, ASCII
// letters without regard to case. A match takes at most (name length x
// mask length) steps: it goes back only to the last star, never further,
// so a mask from a model cannot stall the program.

#include <QString>

#include <string>
#include <vector>

class TModelFileMask {
 public:
  explicit TModelFileMask(const QString& mask);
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

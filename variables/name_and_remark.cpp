#include "variables/name_and_remark.h"

namespace {

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string Trim(const std::string& s) {
  size_t begin = 0;
  size_t end = s.size();
  while (begin < end && IsTrimmed(s[begin])) ++begin;
  while (end > begin && IsTrimmed(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

bool IsQuote(char c) { return c == '\'' || c == '"'; }

}  // namespace

std::string JoinNameAndRem(const std::string& name, const std::string& remark, bool quoted) {
  if (remark.empty()) return name;
  if (quoted) return name + " \"" + remark + "\"";
  return name + " " + remark;
}

bool SplitNameAndRem(const std::string& text, std::string& name, std::string& remark) {
  const std::string trimmed = Trim(text);
  const size_t split = trimmed.find_first_of(" '\"");
  if (split == std::string::npos) {
    name = trimmed;
    remark.clear();
    return false;
  }
  name = Trim(trimmed.substr(0, split));
  remark = Trim(trimmed.substr(split));
  if (remark.empty() || !IsQuote(remark.front())) return false;
  remark.erase(0, 1);
  if (!remark.empty() && IsQuote(remark.back())) remark.pop_back();
  return true;
}

std::string NameOrRemOfText(const std::string& text, bool wantRemark) {
  std::string name, remark;
  SplitNameAndRem(text, name, remark);
  return wantRemark ? remark : name;
}

std::string ProcessNameRemText(const char* text, bool wantRemark) {
  if (!text) return std::string();
  return NameOrRemOfText(text, wantRemark);
}

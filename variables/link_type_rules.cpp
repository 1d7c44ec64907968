#include "variables/link_type_rules.h"

#include <cstring>

uint8_t OldConnTypeCheckNoLoss = 0;

namespace {

bool IsNumericLetter(char c) { return c != 0 && std::strchr("CHIFD", c) != nullptr; }

// Drops the leading 'M' letters that both strings have, pairwise.
void DropPairedMatrixLevels(const std::string& receiving, const std::string& sending,
                            std::string& recvRest, std::string& sendRest) {
  size_t n = 0;
  while (n < receiving.size() && n < sending.size() && receiving[n] == 'M' && sending[n] == 'M')
    ++n;
  recvRest = receiving.substr(n);
  sendRest = sending.substr(n);
}

char FirstLetter(const std::string& s) { return s.empty() ? 0 : s[0]; }

}  // namespace

bool LinkTypeRule(const std::string& receiving, const std::string& sending, bool noLoss,
                  bool exactNumbers) {
  if (receiving.empty() || sending.empty()) return false;
  if (receiving == sending) return true;
  std::string recv, send;
  DropPairedMatrixLevels(receiving, sending, recv, send);
  if (recv == send) return true;
  if (FirstLetter(recv) == 'V' || FirstLetter(send) == 'V') return true;
  if (FirstLetter(recv) == 'S') return !noLoss;
  if (recv.size() > 1 || send.size() > 1) return false;
  if (!noLoss) return true;
  const char r = FirstLetter(recv);
  const char s = FirstLetter(send);
  if (s == 'S' || s == 'A') return false;
  if (r == 'L') return false;
  if (IsNumericLetter(r) && IsNumericLetter(s)) {
    if (!exactNumbers) return true;
    if ((r == 'D' || r == 'I') && (s == 'D' || s == 'I')) return true;
    return r == s;
  }
  return IsNumericLetter(r) && s == 'L';
}

bool OldLinkTypeRule(const std::string& receiving, const std::string& sending, bool noLoss) {
  if (receiving.empty() || sending.empty()) return false;
  if (receiving == sending) return true;
  std::string recv, send;
  DropPairedMatrixLevels(receiving, sending, recv, send);
  if (recv == send) return true;
  if (recv == "V" || send == "V") return true;
  if (FirstLetter(recv) == 'S') return !noLoss;
  if (recv.size() > 1 || send.size() > 1) return false;
  const char s = FirstLetter(send);
  if (noLoss && s == 'S') return false;
  if (!noLoss) return true;
  const char r = FirstLetter(recv);
  switch (s) {
    case 'C': return r != 'L';
    case 'D': return r == 'A';
    case 'F': return r == 'D' || r == 'A';
    case 'H': return r == 'I' || r == 'F' || r == 'D' || r == 'A';
    case 'I': return r == 'F' || r == 'D' || r == 'A';
    case 'L': return true;
    default: return false;
  }
}

bool TypeStringsCompatible(const std::string& receiving, const std::string& sending, bool noLoss,
                           bool exactNumbers) {
  if (OldConnTypeCheckNoLoss) return OldLinkTypeRule(receiving, sending, noLoss);
  return LinkTypeRule(receiving, sending, noLoss, exactNumbers);
}

bool AutoConnTypesAllowed(bool ownIsInput, char ownLetter, bool ownOneIndex,
                          int32_t* elementWise, bool partnerOneIndex, char partnerElementLetter,
                          char partnerLetter) {
  if (elementWise) *elementWise = 0;
  if (ownIsInput) {
    if (partnerLetter == 'S') return true;
    if (ownLetter == 'M' && partnerLetter == 'M' && partnerElementLetter == 'S') {
      if (elementWise) *elementWise = 1;
      return true;
    }
    return false;
  }
  if (ownOneIndex) {
    if (partnerOneIndex && (partnerElementLetter == 'S' || partnerElementLetter == 'L'))
      return true;
    return partnerLetter != 0 && std::strchr("SLCHI", partnerLetter) != nullptr;
  }
  return partnerLetter == 'S' || partnerLetter == 'L';
}

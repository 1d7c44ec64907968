/*
 * Judges an object's owner first and its permission bits second, from a stat result the caller has
 * or one read from a descriptor, and turns a refusal into text for messages.
 */
#include "platform/private_object.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

TPrivateObjectVerdict PrivateObjectVerdict(const struct stat& st, const std::vector<uint32_t>& trustedOwners) {
  const auto owner = static_cast<uint32_t>(st.st_uid);
  if (owner != static_cast<uint32_t>(::geteuid()) &&
      std::find(trustedOwners.begin(), trustedOwners.end(), owner) == trustedOwners.end())
    return TPrivateObjectVerdict::OtherOwner;
  // A single bit is enough: 0600 passes, 0640 does not. An object that also has a foreign owner
  // was already reported as OtherOwner.
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) return TPrivateObjectVerdict::OpenToOthers;
  return TPrivateObjectVerdict::Private;
}

TPrivateObjectVerdict PrivateDescriptorVerdict(int fd, const std::vector<uint32_t>& trustedOwners) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return TPrivateObjectVerdict::Unreadable;
  return PrivateObjectVerdict(st, trustedOwners);
}

std::string PrivateObjectRefusalText(const struct stat& st, TPrivateObjectVerdict verdict) {
  char text[96];
  switch (verdict) {
    case TPrivateObjectVerdict::Private: return std::string();
    case TPrivateObjectVerdict::Unreadable: return "its owner and mode cannot be read";
    case TPrivateObjectVerdict::OtherOwner:
      std::snprintf(text, sizeof text, "it belongs to another user (uid %lu)",
                    static_cast<unsigned long>(st.st_uid));
      return text;
    case TPrivateObjectVerdict::OpenToOthers:
      // The mask drops the file type bits, so st_mode 0100666 prints as 0666.
      std::snprintf(text, sizeof text, "it is open to other users (mode %04o)",
                    static_cast<unsigned>(st.st_mode & 07777));
      return text;
  }
  // Reached only by a value outside the enum.
  return std::string();
}

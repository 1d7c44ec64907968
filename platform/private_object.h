#pragma once
// Whether an object another process hands this one by name (a shared
// memory block, a socket file) is this user's own and closed to others:
// owned by the effective user (or by a user the caller names besides) and
// without any permission bit for the group or for others. Through an
// object that another user made, or may open, that user could steer the
// program or read what it says.

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

enum class TPrivateObjectVerdict { Private, Unreadable, OtherOwner, OpenToOthers };

// The verdict on an object's status (`trustedOwners`: owners taken besides
// the effective user).
TPrivateObjectVerdict PrivateObjectVerdict(const struct stat& st,
                                           const std::vector<uint32_t>& trustedOwners = {});
// The same for an open descriptor, read with fstat.
TPrivateObjectVerdict PrivateDescriptorVerdict(int fd, const std::vector<uint32_t>& trustedOwners = {});

// Why an object was refused, for messages: "it belongs to another user
// (uid 65534)", "it is open to other users (mode 0666)", "its owner and
// mode cannot be read"; empty for a private one.
std::string PrivateObjectRefusalText(const struct stat& st, TPrivateObjectVerdict verdict);

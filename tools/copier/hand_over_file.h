#pragma once
// The hand-over data file a copier takes over at its start (option
// "data"). The only such file is the one SPAWNTEMP writes beside the copy
// of the copier it starts: the copy's own program path + ".dat", in the
// private folder the copy runs from. Anything else named by the option is
// neither read nor deleted: a file elsewhere, a file of another user, a
// link, a FIFO or a folder under that name, a folder that others may write.
// The file is opened without following a link and without waiting, and is
// deleted only while its name still holds the file that was read.

#include <QString>

#include <sys/stat.h>

#include "tools/copier/walked_folder.h"

namespace copier {

class THandOverFile {
 public:
  THandOverFile() = default;
  ~THandOverFile() { Close(); }
  THandOverFile(const THandOverFile&) = delete;
  THandOverFile& operator=(const THandOverFile&) = delete;

  // Opens `dataFile` for reading when it is the hand-over file of the
  // copier at `ownProgramPath`; false (and the tool error) otherwise.
  bool Open(const QString& dataFile, const QString& ownProgramPath);
  int Fd() const { return fd_; }
  // Closes the file and deletes it.
  bool CloseAndDelete();
  void Close();

 private:
  TWalkedFolder folder_;
  int fd_ = -1;
  struct stat opened_ {};
};

}  // namespace copier

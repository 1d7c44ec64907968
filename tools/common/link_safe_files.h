#pragma once
// Paths walked without following the links a user can make. A tool that
// deletes, moves or writes a file for an uninstall opens the folders of its
// path one by one from the root with O_NOFOLLOW, so a folder that is a
// symbolic link never takes the operation somewhere else: the operation
// fails with ELOOP. A link owned by the administrator is followed (a system
// link such as /home → /var/home, which no user can change). The last part
// of a path is never followed: a link there is removed as a link.
//
// Private folders: a folder this user alone may write (a real folder owned
// by the effective user, or by one of the given owners, with no group or
// other write bit), opened and checked through its descriptor, and a copy
// of a program written into such a folder so that nobody else can change
// it between its check and its start.
//
// Every function leaves its system error number as the tool error
// (tools/common/tool_files.h).

#include <QString>

#include <sys/types.h>
#include <time.h>

#include <vector>

// The descriptor (O_PATH) of the folder that holds `path`, walked down
// from the root without following a user's link; `name` gets the last
// part. -1 when a folder is missing, is no folder or is such a link.
int OpenParentNoFollow(const QString& path, QString* name);

// True when every folder of `path` can be walked that way (the last part
// may be anything, or missing).
bool FoldersWithoutLinks(const QString& path);

// Deletes a file (or a link, as a link); refuses a folder (EISDIR), a
// read-only regular file (EACCES) and a path through a link (ELOOP).
bool DeleteFileNoFollow(const QString& path);
// Removes an empty folder; a link there is not a folder (ENOTDIR).
bool RemoveFolderNoFollow(const QString& path);
// Makes one folder (mode 0777 less the umask).
bool MakeFolderNoFollow(const QString& path);
// Makes a folder with every missing folder above it, each walked as above.
bool MakeFolderTreeNoFollow(const QString& path);

// Renames a file (or a link, as a link) to another full path: with
// `replace` an entry there is replaced (never a folder), else an existing
// one fails with EEXIST. Both sides are walked without following a link.
bool MoveFileNoFollow(const QString& source, const QString& target, bool replace);
// Copies a regular file's bytes and mode to `target`, which is replaced
// (not a folder, not read-only); a link as source or target is refused
// with ELOOP. The copy is written beside the target and renamed over it
// once whole.
bool CopyFileNoFollow(const QString& source, const QString& target);
// Sets the last-write time of an entry, never of a link's target.
bool SetFileTimeNoFollow(const QString& path, const struct timespec& lastWrite);
// Opens the file `path` with `flags` (O_NOFOLLOW added) in the folder
// walked as above: the descriptor or -1.
int OpenFileNoFollow(const QString& path, int flags, mode_t mode);

// Opens a private folder (made with mode 0700 when missing and `create`):
// a real folder, owned by the effective user or by one of `owners`, with
// no group or other write bit. The descriptor (O_DIRECTORY) or -1.
int OpenPrivateFolder(const QString& folder, bool create, const std::vector<uid_t>& owners = {});

// Whether new entries in `folder` stay the maker's: the folder and every
// folder above it belong to this user or the administrator, and none may
// be written by others unless it has the sticky bit (as the system's
// temporary folder). Only the administrator's links are followed on the
// way. The owner of a sticky folder may rename what others made in it, so
// a sticky folder of any other user is no safe parent.
bool IsSafeParentFolder(const QString& folder);

// A new private folder below `parent` (mkdtemp of parent + prefix +
// "XXXXXX"), with a trailing '/'; empty when `parent` is not a safe parent
// or nothing could be made.
QString MakePrivateTempFolder(const QString& parent, const QString& prefix);

// Copies the file `source` into the open private folder as `name`: an
// older entry of that name is removed, the copy is made new (O_EXCL,
// O_NOFOLLOW, mode 0700) and checked after writing (a regular file of this
// user, mode 0700, the source's size and bytes). False when any of it
// failed (nothing of that name is left then). With `programFd` the checked
// copy stays open (read-only, close-on-exec) for a start through its
// descriptor (DescriptorProgramPath).
bool CopyIntoPrivateFolder(int folderFd, const QString& source, const QString& name,
                           int* programFd = nullptr);

// The path under which a program starts from the open file `fd` of this
// process ("/proc/PID/fd/FD"): the system takes the file the descriptor
// holds, whatever has become of its name meanwhile. The descriptor must
// stay open until the started program runs.
QString DescriptorProgramPath(int fd);

// Replaces the file `path` with `bytes`, never through a link: the folders
// are walked as above (missing ones made when `makeFolders`), the folder
// that holds the file must be a real folder of the effective user, and an
// entry already there must be a regular file with the owner's write bit
// that no other program holds locked (a link there is refused with ELOOP
// and stays as it is). The bytes go to a new file beside it, renamed over
// the name once whole; it keeps the old file's mode (a new one: 0666 less
// the umask).
bool ReplaceFileNoFollow(const QString& path, const QByteArray& bytes, bool makeFolders);

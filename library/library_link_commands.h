#pragma once
// The library window's commands that write links and standard marks, on
// disk and without widgets:
//
//   link file ".pth"      EF BB BF, the target's path with its folder
//                         collapsed to a path macro, LF
//   standard mark ".std"  EF BB BF, "std"; its existence marks the object
//
// Every file these commands write or delete lies strictly inside the
// library or panel folder; a link's target is only read (compared), so a
// link never leads a file operation anywhere else.

#include <QString>

#include <string>

enum class TLinkCommandResult {
  Done,
  Nothing,       // nothing to do (no target, the object itself, a taken name)
  WriteFailed,   // the link or mark could not be written; nothing was deleted
  DeleteFailed,  // the link stands, but a file that should have gone stayed
  Refused,       // a path outside the library folders
};

// The bytes of a link to `targetPath`.
std::string LibraryLinkFileBytes(const QString& targetPath);

// The object a file chosen as a link's target stands for: a chosen ".pth"
// file is followed to its object; empty when it leads nowhere.
QString LinkChoiceTarget(const QString& chosen);

// Writes the link file through a temporary file, so an existing link is
// replaced only by a complete one.
TLinkCommandResult WriteLibraryLink(const QString& linkFile, const QString& targetPath);

// Replaces the object by a link to `targetPath`: the link is written first
// (a failure deletes nothing); then the object's content ("zpx", "blk") goes,
// its ".cfg" when it has the bytes of its ".cfd", and each icon and the
// description that has the bytes of the target's. A target that is the
// object itself, or another of its files, does nothing.
TLinkCommandResult ReplaceLibraryObjectWithLink(const QString& objectPath, const QString& targetPath);

// Switches the object's standard mark: an existing mark is deleted, else a
// mark is written. `standard` tells the state afterwards.
TLinkCommandResult ToggleLibraryStandardMark(const QString& mainPath, bool isFolder, bool* standard);

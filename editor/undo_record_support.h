#pragma once
// What the undo records share: they keep no pointers to scheme objects but
// the subsystem's full name, and they keep states as binary images.

#include <functional>
#include <string>

class TBaseIO;
class TMacroBlock;

// The subsystem of that full name in the loaded scheme (empty: the root);
// null when it is gone or the name leads to a block that is no subsystem.
TMacroBlock* FindUndoSubsystem(const std::string& path);

// A state as a binary image of exactly its size: `write` gives the bytes.
// False (and no image) when writing failed.
bool CaptureUndoImage(const std::function<bool(TBaseIO*)>& write, std::string& image);

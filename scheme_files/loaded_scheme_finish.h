#pragma once
// What every reader of a whole scheme does when its sections are read: the
// links compiled, the connections' ends checked, the root's notices back.

class TMacroBlock;
class TTextFileStack;
struct TLoadParameters;

// `reader` (a text load) gets the connection ends that name no block.
void FinishLoadedScheme(TMacroBlock* root, const TLoadParameters& params,
                        TTextFileStack* reader = nullptr);

// Gives the root its notices back however the read ends.
struct TRootNoticesBack {
  TMacroBlock* Root;
  ~TRootNoticesBack();
};

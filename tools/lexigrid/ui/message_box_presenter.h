#pragma once
// Lexigrid's message boxes on screen: a flag-word message box owned by the
// active window, answering the classic button codes.

namespace lexigrid {

void InstallMessageBoxPresenter();

}  // namespace lexigrid

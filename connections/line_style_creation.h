#pragma once
// A new named line style made from an appearance the user set up in a
// property dialog: a warning when a style already looks the same, a name
// asked until it is free, and the addition recorded for undo.

#include <cstdint>
#include <functional>
#include <string>

class TConnectionStyle;
class TLineStyleHolder;

// Asks for a name (caption, prompt, in: the last entry, out: the answer);
// false on cancel.
using TLineStyleNameAsker =
    std::function<bool(const std::string& caption, const std::string& prompt, std::string& name)>;

// "StyleByParamsAlreadyExists" is asked when a style has the appearance (No
// gives that style's index); then names are asked until one is free (-1 on
// cancel), the style is added and the addition is one undo step through the
// line-styles undo source. The index of the style.
int32_t CreateLineStyleFromAppearance(TLineStyleHolder& styles, const TConnectionStyle& appearance,
                                      bool ignoreScale, const TLineStyleNameAsker& askName);

#pragma once
// Building a block's simple appearance outside its frame: the appearance a
// block starts with, a copy with another text, its text, and the vector
// picture that draws the same (a framed, filled box and one text item per
// non-blank line). The frame and the block dialogs' hooks share them.

#include <string>

class TBlockSimpleDispParams;
class TGraphContainer;

// A new appearance as a block without one starts: 30 x 30, black frame,
// white fill, centred text in the default font of height -13, translated;
// `text` as its text. Owned by the caller.
TBlockSimpleDispParams* NewSimpleDispWithText(const std::string& text);
// A copy of `base` (size, translate flag and pooled value) with `text`;
// without `base` (or without its pooled value) a new appearance.
TBlockSimpleDispParams* SimpleDispWithText(const TBlockSimpleDispParams* base,
                                           const std::string& text);
// The text as UTF-8 (empty without a pooled value).
std::string SimpleDispTextOf(const TBlockSimpleDispParams* params);
// Gives `params` a new pooled value with `text`, the rest kept.
void SetSimpleDispTextOf(TBlockSimpleDispParams* params, const std::string& text);
// The picture that draws the appearance at zoom 1: a box of its size with
// its frame colour and fill, then a text item per non-blank line at its
// laid-out place. Null without a pooled value. Owned by the caller.
TGraphContainer* PictureOfSimpleDisp(const TBlockSimpleDispParams* params);

#pragma once
// The drawing order of a picture's selected items (the list order: the last
// item lies in front). Each command takes the selected items out in list
// order and puts them back elsewhere; they keep their relative order and
// their selection. False when nothing is selected.

class TGraphContainer;

// Behind every other item: in front of the picture.
bool BringSelectedToFront(TGraphContainer* picture);
// Before every other item.
bool SendSelectedToBack(TGraphContainer* picture);
// One step back: before the item that lay before the first selected one
// (to the back when there is none).
bool StepSelectedBack(TGraphContainer* picture);
// One step forward: behind the item that lay behind the last selected one
// (to the front when there is none).
bool StepSelectedForward(TGraphContainer* picture);

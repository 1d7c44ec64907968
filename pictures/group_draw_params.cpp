/*
 * Applies a set of optional drawing choices to the selected items of a picture, going down into
 * nested containers by recursion. Only the top level looks at Selected; inside a selected
 * container the flag is not asked for. A choice without a value leaves that property of the item
 * alone.
 */
#include "pictures/group_draw_params.h"

#include "pictures/graph_container.h"
#include "pictures/graph_line.h"

void ApplyGroupDrawParamsToItem(TGraphItem* item, const TGroupDrawChoice& choice) {
  if (choice.FontName) item->SetFontName(*choice.FontName);
  if (choice.FontHeight) item->SetFontHeight(*choice.FontHeight);
  if (choice.FontColor) item->SetFontColor(*choice.FontColor);
  if (choice.Bold) item->SetFontBold(*choice.Bold);
  if (choice.Italic) item->SetFontItalic(*choice.Italic);
  if (choice.Underline) item->SetFontUnderline(*choice.Underline);
  if (choice.StrikeOut) item->SetFontStrikeOut(*choice.StrikeOut);
  if (choice.LineStyle) item->SetLineStyle(*choice.LineStyle);
  if (choice.LineWidth) item->SetLineWidth(*choice.LineWidth);
  if (choice.LineColor) item->SetLineColor(*choice.LineColor);
  if (choice.FillStyle) item->SetFillStyle(*choice.FillStyle);
  if (choice.FillColor) item->SetFillColor(*choice.FillColor);
  if (choice.LineScaling) item->SetLineScaling(*choice.LineScaling);
  // The kind is checked before the cast, since only a TGraphLine has the two arrow flags.
  if (choice.RemoveArrows && item->GetKind() == gkLine) {
    auto* line = static_cast<TGraphLine*>(item);
    line->StartArrow = false;
    line->EndArrow = false;
  }
  // Runs after the setters, so that the item corrects the final combination and not a half-applied
  // one.
  item->NormalizeParams();
  if (item->GetKind() == gkContainer) {
    auto* nested = static_cast<TGraphContainer*>(item);
    for (TGraphItem* inner = nested->First; inner; inner = inner->Next)
      ApplyGroupDrawParamsToItem(inner, choice);
  }
}

void ApplyGroupDrawParams(TGraphContainer* picture, const TGroupDrawChoice& choice) {
  if (!picture) return;
  for (TGraphItem* item = picture->First; item; item = item->Next)
    if (item->Selected) ApplyGroupDrawParamsToItem(item, choice);
}

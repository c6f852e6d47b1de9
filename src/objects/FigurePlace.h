#pragma once
// Where the figure is along the column in the current frame. Every item asks in every frame, so
// the figure is looked up once per frame for all of them.
namespace Ombrel {

// The figure's world x now; false when the scene has no figure.
bool FigureX(float& x);

}  // namespace Ombrel

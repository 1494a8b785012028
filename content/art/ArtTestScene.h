#pragma once
// A stretch of highway dressed with every piece of the art kit, for looking at the art.
namespace content::art {

void buildArtTestScene();

} // namespace content::art

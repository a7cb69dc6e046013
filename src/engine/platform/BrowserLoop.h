#pragma once
// The frame loop in a browser, which owns the page's only thread: the browser calls a frame
// at each animation frame, and while nothing changes the loop sleeps until an input event, a
// resize or the next due moment wakes it, so an idle page costs next to nothing.
#include <functional>

namespace Engine::BrowserLoop {

// Hands the loop to the browser and does not come back. frame runs one frame and answers how
// long the loop may sleep before the next (0 or less than a frame: the next animation frame;
// negative: stop for good). Only in the browser build.
void Run(std::function<double()> frame);

// Ends a sleep at once (an input event does this by itself).
void Wake();

}  // namespace Engine::BrowserLoop

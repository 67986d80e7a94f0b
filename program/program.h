// The program entry and the scene loop, shared by the game's executable and the headless runner.
#pragma once

// Settings, screen and window, then the scene loop between the game library's start and end.
int WinMain();
// Everything that lives for the whole run, then one scene visit after another until Quit.
int RunSceneLoop();

#pragma once
// The orthographic camera the menu and the runs look through, zoomed for the display's proportions.

// 0.0025 when the display is 4:3 or taller in proportion, else 0.0018.
float mainCameraZoom();
// Frees mainCamera and makes the orthographic camera anew (at start and after every run).
void recreateMainCamera();

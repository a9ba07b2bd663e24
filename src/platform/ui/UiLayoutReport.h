#pragma once
// What the screen shows, for scripted runs to aim at: every element of the screen-space canvases of the
// loaded scenes (hidden ones too) with its screen rectangle as last laid out, whether it is shown, whether
// it takes clicks and the text it shows. `brimvault --ui-layout FILE` writes it when the run ends; the e2e
// helper tests/e2e/lib/uiclick.py turns an element's centre into scripted mouse steps.
//
//   {"screen": [1280, 720],
//    "elements": [{"path": "Level canvas/Win popup/Panel/Continue", "shown": false,
//                  "rect": [460, 282, 360, 72], "button": true}, ...]}
//
// Rectangles are in screen pixels from the lower-left corner (x, y, width, height), as the scripted
// input's mouse steps and the screenshot checks take them. A hidden element keeps the place its anchors
// give it; one inside a layout group has the place of its last layout.
#include <filesystem>

#include "platform/content/Fields.h"

/// The report of the UI as it stands now (the layout is brought up to date first).
Json UiLayoutReport();
/// Writes the report; throws std::runtime_error naming the file when it cannot.
void WriteUiLayoutReport(const std::filesystem::path& file);

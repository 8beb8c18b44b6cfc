#pragma once
// A showcase of the UI kit: a 9x9 board with numbers and pencil notes, a number pad, rich and
// multi-script labels, a 1,000-row recycling list and a pop-up. Built by the "Demo" scene.
namespace gridlark {

inline constexpr const char* kDemoSceneName = "Demo";
void BuildDemoScene();

}  // namespace gridlark

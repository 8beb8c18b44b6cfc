#pragma once
// Stand-in event art for the content host when no file was given: a real JPEG background or PNG medal,
// coloured after its name, so that downloads and image decoding can be played through locally.
#include <string>

namespace gridlark::testserver {

// p_path is "/Event_Roadmap/Backgrounds/NN_name.jpg" or "/Event_Roadmap/Medals/NN_name.png"; returns the
// encoded image, or an empty text when the path names neither or encoding failed.
std::string PlaceholderArt(const std::string& p_path);

}  // namespace gridlark::testserver

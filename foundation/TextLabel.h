#pragma once
// What localized and counting labels need of the text label on their object: its text, and fitting
// the font size to the text once. The UI's text label takes this place; this plain one keeps the text
// (headless runs, tests).
#include <string>
#include <utility>

#include "platform/core/Component.h"

namespace gridlark {

class TextLabel : public platform::Component {
  public:
    virtual const std::string& text() const { return _text; }
    virtual void SetText(std::string p_text) { _text = std::move(p_text); }
    virtual void SetAutoSize(bool p_on) { _autoSize = p_on; }
    bool autoSize() const { return _autoSize; }
    // Lays the text out again now (after a change of text or of sizing).
    virtual void ForceMeshUpdate() {}

  private:
    std::string _text;
    bool _autoSize = false;
};

}  // namespace gridlark

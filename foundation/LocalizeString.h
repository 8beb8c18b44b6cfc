#pragma once
// Shows one localization key in the text label of its object and translates it again whenever the
// language table changes. Replacers then rewrite parts of the text, in order.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gridlark::platform {
class Text;
}

namespace gridlark {

struct LocalizeStringReplacer {
    std::string from;
    std::string to;
};

class LocalizeString : public platform::Component {
  public:
    std::string localizationKey;
    bool useAutoSize = false;
    std::vector<LocalizeStringReplacer> replacerList;
    // Raised after each re-translation.
    platform::Event<> OnLanguageUpdate;

    void Awake() override;
    void Start() override;

    void LocalizeText();
    void LanguageUpdateHandle();

  protected:
    virtual void ReplaceAction();
    // Fits the font size to the text once and keeps that size.
    void FitSizeOnce();

    platform::Text* _localizedTextComponent = nullptr;
};

}  // namespace gridlark

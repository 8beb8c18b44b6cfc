/*
 * Looks up the key's text, writes it to the label and lets the replacers rewrite it, first at
 * Start and again at each language update. Awake finds the label and subscribes; without a label
 * the text steps do nothing.
 */
#include "foundation/LocalizeString.h"

#include "foundation/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace gridlark {

void LocalizeString::Awake() {
    _localizedTextComponent = GetComponent<platform::Text>();
    if (!_localizedTextComponent)
        platform::Log::Errorf("[LocalizeString] {} has no text label to translate", gameObject()->name());
    LocalizationManager::OnLanguageUpdate.Subscribe(*this, [this] { LanguageUpdateHandle(); });
}

void LocalizeString::Start() {
    LocalizeText();
    // Fitted after the text is set, since the size depends on it.
    if (useAutoSize) FitSizeOnce();
}

void LocalizeString::FitSizeOnce() {
    if (!_localizedTextComponent) return;
    platform::TextStyle style = _localizedTextComponent->style();
    style.autoSize = true;
    _localizedTextComponent->SetStyle(style);
    // The used size is read while auto-sizing is on, then fixed with auto-sizing off.
    style.fontSize = _localizedTextComponent->usedFontSize();
    style.autoSize = false;
    _localizedTextComponent->SetStyle(style);
}

void LocalizeString::LocalizeText() {
    if (localizationKey.empty()) {
        platform::Log::Warning("Localize string empty at: " + gameObject()->name());
        return;
    }
    if (!_localizedTextComponent) return;
    // Starts from the table's text each time, so replacers never work on their own earlier output.
    _localizedTextComponent->SetText(LocalizationManager::GetKeyValue(localizationKey));
    ReplaceAction();
}

void LocalizeString::ReplaceAction() {
    if (!_localizedTextComponent) return;
    std::string text = _localizedTextComponent->text();
    for (const LocalizeStringReplacer& replacer : replacerList) {
        if (replacer.from.empty()) continue;
        // The search resumes behind the inserted text; replacing "a" with "aa" therefore ends.
        for (size_t at = text.find(replacer.from); at != std::string::npos;
             at = text.find(replacer.from, at + replacer.to.size()))
            text.replace(at, replacer.from.size(), replacer.to);
    }
    _localizedTextComponent->SetText(std::move(text));
}

void LocalizeString::LanguageUpdateHandle() {
    LocalizeText();
    if (useAutoSize) {
        FitSizeOnce();
    } else if (_localizedTextComponent) {
        _localizedTextComponent->LayoutNow();
    }
    // Raised last, so handlers find the label translated and its size or layout brought up to
    // date.
    OnLanguageUpdate.Raise();
}

}  // namespace gridlark

#pragma once
// The language page: the 30 languages under their own names, sorted by those names with the root
// collation, the chosen one marked. Tapping a row moves the mark; the confirm button stores the marked
// language in the profile (which reports it), closes the page, loads the language's table (every
// visible text follows) and, when online, refreshes it from the translation server.
#include <string>
#include <vector>

#include "foundation/E_GameLanguage.h"
#include "foundation/ScreenBase.h"
#include "platform/ui/RecyclingList.h"

namespace gridlark::platform {
class GameObject;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class ChangeLanguageScreenController;

struct SortedLanguageData {
    E_GameLanguage languageType = E_GameLanguage::English;
    std::string languageName;  // the text of "language_" + its code in the table in force
};

class LanguageCellview final : public platform::CellView {
  public:
    platform::Text* languageText = nullptr;
    platform::GameObject* selectedBorderObject = nullptr;
    ChangeLanguageScreenController* screen = nullptr;

    void SetData(E_GameLanguage p_language);
    void LanguageSelectedButton();
    E_GameLanguage Language() const { return _cachedGameLanguage; }

  private:
    E_GameLanguage _cachedGameLanguage = E_GameLanguage::English;
};

class ChangeLanguageScroller final : public platform::Component, public platform::IRecyclingListDelegate {
  public:
    static constexpr float kRowHeight = 120;

    platform::RecyclingList* languageScroller = nullptr;
    ChangeLanguageScreenController* screen = nullptr;

    void UpdateData(E_GameLanguage p_GameLanguage, bool p_resetScrollPosition, bool p_jumpToCurrentLanguage);
    const std::vector<SortedLanguageData>& DataList() const { return _dataList; }

    int GetNumberOfCells(platform::RecyclingList& p_list) override;
    float GetCellViewSize(platform::RecyclingList& p_list, int p_dataIndex) override;
    platform::CellView* GetCellView(platform::RecyclingList& p_list, int p_dataIndex,
                                    int p_cellIndex) override;

  private:
    std::vector<SortedLanguageData> _dataList;
    float _currentScrollPercentage = 0;
};

class ChangeLanguageScreenController final : public ScreenBase {
  public:
    ChangeLanguageScroller* changeLanguageScroller = nullptr;

    void ShowScreen(bool p_open) override;
    void InitScreen();
    void ChangeSelectedLanguage(E_GameLanguage p_language);
    void ConfirmButton();
    E_GameLanguage SelectedLanguage() const { return _selectedLanguage; }

  private:
    E_GameLanguage _selectedLanguage = E_GameLanguage::English;
};

// Registers the page under ChangeLanguage.
void RegisterChangeLanguageScreen();

}  // namespace gridlark

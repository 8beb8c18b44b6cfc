/*
 * Builds and fills the rows of a recycled grid. BuildRoadmapDevToolsRow makes a row with its five
 * cells once, and each cell gets all its possible faces up front. From then on
 * RoadmapDevToolsMainCellView::SetData hands every cell one entry of the list or nothing, and the
 * cell switches on the matching face. Medal pictures may arrive later, so the cell remembers which
 * entry it shows and uses that to reject a picture meant for an earlier one.
 */
#include "menus/RoadmapDevToolsCellview.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "events/RoadmapDatabaseSO.h"
#include "events/RoadmapEventsSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/RoadmapMedalFrame.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {
namespace {

using T = E_RoadmapLevelType;
using G = E_SkinGroup;
using platform::GameObject;
namespace ui = platform::ui;

// Has to equal RoadmapDevToolsScroller::kRowHeight, the height the list is told for each row.
constexpr float kRowHeight = 240;
// Leaves 35 units free above and below a face in a row of 240.
constexpr float kFace = 170;

std::string UpperName(E_SudokuDifficulty p_difficulty) {
    std::string name(DifficultyName(p_difficulty));
    // Works byte by byte. The parameter is an unsigned char because std::toupper is undefined for
    // negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char p_c) { return static_cast<char>(std::toupper(p_c)); });
    return name;
}

// Makes an empty label that SetData fills. p_y is the offset from the centre of the face; text too
// wide for the face shrinks from p_size down to 14.
platform::Text* Caption(GameObject* p_parent, const std::string& p_name, float p_size, float p_y,
                        E_SkinGroup p_colour) {
    platform::Text* text = boardui::SkinText(p_parent, p_name, "", p_size, p_colour, true);
    ui::Place(text->gameObject(), {0.5f, 0.5f}, {0, p_y}, {kFace, p_size * 1.3f});
    text->SetAutoSize(true, 14, p_size);
    return text;
}

// The cell's faces, one per kind of row, all hidden until the cell is given a row.
RoadmapDevToolsCellview* BuildCell(GameObject* p_row, int p_index) {
    GameObject* cell = ui::CreateObject(p_row, fmt::format("Cell{}", p_index));
    // Each cell takes an equal share of the row's width through its anchors: with five cells the
    // share is 0.2, so cell 2 spans 0.4 to 0.6 whatever the width.
    const float share = 1.0f / RoadmapDevToolsMainCellView::kCellsPerRow;
    ui::SetRect(cell, {share * static_cast<float>(p_index), 0}, {share * static_cast<float>(p_index + 1), 1},
                {0, 0}, {0, 0});
    auto* view = cell->AddComponent<RoadmapDevToolsCellview>();
    const auto face = [cell](const std::string& p_name, E_SkinGroup p_colour) {
        platform::Image* circle = boardui::SkinCircle(cell, p_name, p_colour);
        ui::Place(circle->gameObject(), {0.5f, 0.5f}, {0, 0}, {kFace, kFace});
        return circle->gameObject();
    };
    view->_currentGroup = face("Current", G::grayscale_light);
    view->_currentValueText = Caption(view->_currentGroup, "Value", 56, 20, G::text_primary);
    view->_difficultyText = Caption(view->_currentGroup, "Difficulty", 26, -40, G::text_secondary);
    view->_completedGroup = face("Completed", G::success);
    view->_completedValueText = Caption(view->_completedGroup, "Value", 56, 0, G::dialog_background_primary);

    view->_rewardGroup = ui::CreateObject(cell, "Reward");
    ui::Place(view->_rewardGroup, {0.5f, 0.5f}, {0, 0}, {kFace, kFace});
    platform::Image* chest = ui::CreateImage(view->_rewardGroup, "Chest", platform::Color::White());
    chest->SetSprite(LoadArtSprite("art/roadmap/chest_closed.png"));
    chest->rectTransform().Stretch();

    view->_medalGroup = ui::CreateObject(cell, "Medal");
    ui::Place(view->_medalGroup, {0.5f, 0.5f}, {0, 0}, {kFace, kFace});
    // Reads _medalGroup from the view, so the group has to be assigned before the first frame is
    // made.
    const auto frame = [view](const std::string& p_name, T p_medal) {
        platform::Image* ring = boardui::SkinCircle(view->_medalGroup, p_name, RoadmapMedalFrame(p_medal));
        ring->rectTransform().Stretch();
        return ring->gameObject();
    };
    view->_bronzeFrame = frame("BronzeFrame", T::bronze_medal);
    view->_silverFrame = frame("SilverFrame", T::silver_medal);
    view->_goldFrame = frame("GoldFrame", T::gold_medal);
    view->_medalImage = ui::CreateImage(view->_medalGroup, "Picture", platform::Color::White());
    // At 146 units the picture is 24 smaller than the ring, which leaves a border of 12 visible
    // all round.
    ui::Place(view->_medalImage->gameObject(), {0.5f, 0.5f}, {0, 0}, {kFace - 24, kFace - 24});
    // Must come after all seven objects are assigned, since ResetData calls SetActive on each of
    // them.
    view->ResetData();
    return view;
}

}  // namespace

// Besides hiding the faces, this forgets the entry, so a medal picture still loading for it is
// dropped on arrival.
void RoadmapDevToolsCellview::ResetData() {
    _cachedLevelData.reset();
    for (GameObject* object :
         {_currentGroup, _completedGroup, _rewardGroup, _medalGroup, _bronzeFrame, _silverFrame, _goldFrame})
        object->SetActive(false);
}

// Starts from a blank cell each time, because a recycled one still shows its last face. p_Data
// must not refer to this cell's own Data(), which ResetData empties before p_Data is read.
void RoadmapDevToolsCellview::SetData(const std::optional<RoadmapLevelData>& p_Data) {
    ResetData();
    if (!p_Data) return;
    _cachedLevelData = p_Data;
    const std::string number = std::to_string(p_Data->levelIndex);
    switch (p_Data->levelType) {
        case T::completed:
            _completedGroup->SetActive(true);
            _completedValueText->SetText(number);
            return;
        case T::reward:
            _rewardGroup->SetActive(true);
            return;
        case T::bronze_medal:
        case T::silver_medal:
        case T::gold_medal: {
            _medalGroup->SetActive(true);
            // The three comparisons exclude one another, so exactly one ring is on.
            _bronzeFrame->SetActive(p_Data->levelType == T::bronze_medal);
            _silverFrame->SetActive(p_Data->levelType == T::silver_medal);
            _goldFrame->SetActive(p_Data->levelType == T::gold_medal);
            RoadmapDatabaseSO& art = *DataManager::RoadmapDatabase();
            // Set before the load starts, so the placeholder cannot overwrite the loaded picture
            // and the previous medal does not linger meanwhile.
            _medalImage->SetSprite(art.placeholderMedal());
            const platform::LifeToken alive = Lifetime();
            // The callback may run after the caller's p_Data is gone, so it compares against a
            // copy. The life token is checked first, because the cell's members must not be read
            // once the cell is destroyed.
            const RoadmapLevelData shown = *p_Data;
            art.LoadLocalMedal(DataManager::RoadmapEvents()->RoadmapCurrentEvent(),
                               [this, alive, shown](std::shared_ptr<const platform::Sprite> p_sprite) {
                                   // A recycled row may show another level by the time the picture comes.
                                   if (platform::IsAlive(alive) && _cachedLevelData &&
                                       _cachedLevelData->levelIndex == shown.levelIndex &&
                                       _cachedLevelData->levelType == shown.levelType)
                                       SetMedalSprite(std::move(p_sprite));
                               });
            return;
        }
        // Every type without a case of its own lands here and is shown as a level with number and
        // difficulty; a newly added type would too.
        default:
            _currentGroup->SetActive(true);
            _currentValueText->SetText(number);
            _difficultyText->SetText(UpperName(p_Data->difficulty));
            return;
    }
}

void RoadmapDevToolsCellview::SetMedalSprite(std::shared_ptr<const platform::Sprite> p_sprite) {
    _medalImage->SetSprite(std::move(p_sprite));
}

void RoadmapDevToolsMainCellView::SetData(const std::vector<RoadmapLevelData>& p_LevelsList,
                                          size_t p_StartingIndex) {
    for (size_t i = 0; i < cellviewsList.size(); ++i) {
        // With 12 levels and a start of 10, cells 0 and 1 get entries 10 and 11, while cells 2 to
        // 4 get nullopt and are cleared of what the recycled row showed before.
        const size_t index = p_StartingIndex + i;
        cellviewsList[i]->SetData(index < p_LevelsList.size() ? std::optional(p_LevelsList[index])
                                                              : std::nullopt);
    }
}

RoadmapDevToolsMainCellView* BuildRoadmapDevToolsRow(GameObject* p_content) {
    GameObject* row = ui::CreateObject(p_content, "RoadmapRow");
    row->rectTransform().SetSizeDelta({0, kRowHeight});
    auto* view = row->AddComponent<RoadmapDevToolsMainCellView>();
    for (int i = 0; i < RoadmapDevToolsMainCellView::kCellsPerRow; ++i)
        view->cellviewsList[static_cast<size_t>(i)] = BuildCell(row, i);
    return view;
}

}  // namespace gridlark

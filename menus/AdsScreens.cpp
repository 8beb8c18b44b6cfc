/*
 * Maps each screen name to the function that builds it; the catalog is handed builders, so
 * registering creates no screen.
 */
#include "menus/AdsScreens.h"

#include "board/BoardScreens.h"
#include "foundation/ScreenCatalog.h"
#include "menus/AfterShopScreenController.h"
#include "menus/RaForBoostersScreenController.h"
#include "menus/RateAppScreenController.h"
#include "menus/ShopScreenController.h"

namespace gridlark {

void RegisterAdsScreens() {
    ScreenCatalog::Register(E_ScreenName::Shop, BuildShopScreen);
    ScreenCatalog::Register(E_ScreenName::AfterShop, BuildAfterShopScreen);
    ScreenCatalog::Register(E_ScreenName::RaForBoosters, BuildRaForBoostersScreen);
    ScreenCatalog::Register(E_ScreenName::RateApp, BuildRateAppScreen);
    // BuildMessagePopup also wants a name, an icon and a text key, so a lambda fixes those and
    // leaves only the parent.
    ScreenCatalog::Register(E_ScreenName::Popup_RateAppThankYou, [](platform::GameObject* p_parent) {
        return BuildMessagePopup(p_parent, "RateAppThankYouPopup", E_ScreenName::Popup_RateAppThankYou,
                                 "favorite", "rate_app_thank_you");
    });
}

}  // namespace gridlark
